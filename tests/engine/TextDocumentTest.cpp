/*
 * Tests the text document and its items at three levels: range-checked setters, the values derived
 * from stage size, timing and predecessors, and the XML form that a project is saved in. The XML
 * tests share a path through the helpers: a document is written to a scratch file and returned as
 * a string, or a string is parsed and its first inner element handed to readXml. Many tests are
 * tables whose rows pair an input with a check, run on a new object per row. Tests that use a
 * registered effect hold a RegistryFixture from their first line on. The last test feeds hand-made
 * and randomly damaged projects through the same path and checks only that the loaded values stay
 * within bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RegistryTestEffects.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "support/TestSupport.h"

using namespace quillora;
using test::RegistryFixture;
using test::SpeedTestEffect;

namespace {

// Goes through a real file because the writer opens a path. The same name is used on each call, so
// the bytes are copied into the result before a later call can overwrite them. The checks are
// EXPECT and not ASSERT, since ASSERT returns without a value and can't stand in a function that
// returns a string.
std::string written(const TextDocument& document) {
  const PathString path((test::scratchFolder() / "project.xml").string());
  XmlWriter writer;
  EXPECT_TRUE(writer.open(path, XmlWriteOptions{}, true));
  EXPECT_TRUE(document.writeXml(writer));
  // The writer is closed before the file is read, so output it may still hold back is part of the
  // result.
  EXPECT_TRUE(writer.close());
  const auto bytes = test::readFileBytes(path.str());
  return std::string(bytes.begin(), bytes.end());
}

// Reads the first element inside the outer one; false when the text is no XML document.
bool readInto(const std::string& text, const std::function<bool(const XmlNode&)>& read) {
  XmlReader reader;
  XmlNode root, children, element;
  // The path names no file that has to exist for the parse, as the text comes from the string. It
  // gives the reader a folder, against which a relative picture path in the project is resolved.
  if (!reader.parse(text, PathString((test::scratchFolder() / "project.xml").string())) ||
      !reader.getRootNode(root) || !root.getChildNodes(children)) {
    return false;
  }
  for (int i = 0; i < children.getLength(); ++i) {
    // Children without a name are passed over, and the first named one decides the result: its
    // read function's answer is returned and later siblings are not looked at.
    if (children.getItem(i, element) && !element.name().empty()) return read(element);
  }
  return false;
}

// The document is not reset here, so whatever a test set beforehand is still there where the
// reader ignores an attribute.
bool readDocument(const std::string& text, TextDocument& document) {
  return readInto(text, [&](const XmlNode& e) { return document.readXml(e); });
}

bool readItem(const std::string& text, TextItem& item) {
  return readInto(text, [&](const XmlNode& e) { return item.readXml(e); });
}

// readInto looks only at the children of the root, so a bare fragment needs an element around it.
// Here xml is an ordinary element with a version attribute, not an XML declaration.
std::string wrapped(const std::string& inner) {
  return "<xml version=\"1.0\">" + inner + "</xml>";
}

// Appends, since the index equals the current count. The raw pointer is taken before the move
// empties the unique_ptr; the document owns the item, so the pointer is good only as long as the
// item stays in it.
TextItem* addItem(TextDocument& document, const std::string& text) {
  auto item = std::make_unique<TextItem>();
  item->setText(text);
  TextItem* raw = item.get();
  document.insertItem(std::move(item), document.itemCount());
  return raw;
}

// The speed is set on a clone, which leaves the registered effect as it was for other users. The
// cast relies on the fixture registering Pulse as a SpeedTestEffect, so callers create a
// RegistryFixture first.
std::unique_ptr<TextEffect> pulse(int32_t speed) {
  auto effect = RegistryFixture::entrance("Pulse").clone();
  static_cast<SpeedTestEffect&>(*effect).speed = speed;
  return effect;
}

// What the pages can produce and the builders rely on; the picture's quality and the loop
// counts stay as a file gives them, for the builders hold them.
void expectSane(TextDocument& d, const std::string& context) {
  // The context is the project text that was loaded, so a failure message shows the input that led
  // to it.
  EXPECT_GE(d.width(), 10) << context;
  EXPECT_LE(d.width(), 2000) << context;
  EXPECT_GE(d.height(), 10) << context;
  EXPECT_LE(d.height(), 2000) << context;
  // Written as two comparisons that must both hold, so a NaN frame rate fails: NaN compares false
  // with either limit.
  EXPECT_TRUE(d.fps() >= 1.0f && d.fps() <= 120.0f) << context;
  EXPECT_LE(d.backgroundType(), 5) << context;
  for (int32_t i = 0; i < d.itemCount(); ++i) {
    const TextItem& item = *d.item(i);
    // The back pointer must name the document that was loaded into, as an item takes its font
    // manager and stage size from there.
    EXPECT_EQ(item.document(), &d) << context;
    EXPECT_TRUE(item.alpha() >= 0 && item.alpha() <= 255) << context;
    for (int32_t v : {item.x(), item.y(), item.leading(), item.tracking()}) {
      EXPECT_TRUE(v >= -5000 && v <= 5000) << context;
    }
    // Times are unsigned, so a negative number that had slipped through as a huge value would fail
    // this upper limit too.
    EXPECT_LE(item.startTime(), 2000000u) << context;
    EXPECT_LE(item.duration(), 2000000u) << context;
    EXPECT_TRUE(item.loop() >= 0 && item.loop() <= 2) << context;
    // Text heights in the movie are 16-bit twips.
    const int size = item.font().font.getSize();
    EXPECT_TRUE(size >= TextItem::minFontSize && size <= TextItem::maxFontSize)
        << context << " size " << size;
    // Skew and scale have no range of their own here; they only have to be finite.
    for (double v : {item.skew0(), item.skew1(), item.scaleX(), item.scaleY()}) {
      EXPECT_TRUE(std::isfinite(v)) << context;
    }
  }
}

}  // namespace

TEST(TextItem, FormatTimeTruncatesHundredthsAndLetsMinutesGrow) {
  const struct {
    uint32_t ms;
    const char* text;
  } cases[] = {
      {0, "00:00.00"},       {9, "00:00.00"},       {999, "00:00.99"},
      {1000, "00:01.00"},    {59999, "00:59.99"},   {60000, "01:00.00"},
      {3723450, "62:03.45"}, {2000000, "33:20.00"}, {4294967295u, "71582:47.29"},
  };
  // Hundredths are cut, not rounded: 999 ms gives 99 and 59999 ms stays at 59.99 instead of
  // turning into a full minute. There is no hour field, so 3723450 ms is 62 minutes (3720000 ms)
  // and 3450 ms, shown as 62:03.45. The last row is the largest 32-bit value.
  for (const auto& c : cases) EXPECT_EQ(TextItem::formatTime(c.ms), c.text) << c.ms;
  TextItem item;
  ASSERT_TRUE(item.setStartTime(61010));
  EXPECT_EQ(item.formatStartTime(), "01:01.01");
}

TEST(TextItem, RangedSettersRefuseValuesOutsideTheirRange) {
  // The accessors work in int64_t so that one table serves signed and unsigned setters, and so
  // that one step beyond a limit can be computed without overflow in the table's own type.
  const struct {
    const char* name;
    std::function<bool(TextItem&, int64_t)> set;
    std::function<int64_t(const TextItem&)> get;
    int64_t low, high;
  } cases[] = {
      {"alpha", [](TextItem& i, int64_t v) { return i.setAlpha(int32_t(v)); },
       [](const TextItem& i) { return int64_t{i.alpha()}; }, 0, 255},
      {"x", [](TextItem& i, int64_t v) { return i.setX(int32_t(v)); },
       [](const TextItem& i) { return int64_t{i.x()}; }, -5000, 5000},
      {"y", [](TextItem& i, int64_t v) { return i.setY(int32_t(v)); },
       [](const TextItem& i) { return int64_t{i.y()}; }, -5000, 5000},
      {"leading", [](TextItem& i, int64_t v) { return i.setLeading(int32_t(v)); },
       [](const TextItem& i) { return int64_t{i.leading()}; }, -5000, 5000},
      {"tracking", [](TextItem& i, int64_t v) { return i.setTracking(int32_t(v)); },
       [](const TextItem& i) { return int64_t{i.tracking()}; }, -5000, 5000},
      {"start", [](TextItem& i, int64_t v) { return i.setStartTime(uint32_t(v)); },
       [](const TextItem& i) { return int64_t{i.startTime()}; }, 0, 2000000},
      {"duration", [](TextItem& i, int64_t v) { return i.setDuration(uint32_t(v)); },
       [](const TextItem& i) { return int64_t{i.duration()}; }, 0, 2000000},
  };
  for (const auto& c : cases) {
    TextItem item;
    EXPECT_TRUE(c.set(item, c.low)) << c.name;
    EXPECT_EQ(c.get(item), c.low) << c.name;
    EXPECT_TRUE(c.set(item, c.high)) << c.name;
    // The item holds the upper limit at this point. The refused values that follow must not change
    // it, which the last check of the loop confirms.
    EXPECT_FALSE(c.set(item, c.high + 1)) << c.name;
    // The start and duration rows are left out. Their setters take unsigned values, so a low of 0
    // minus 1 would arrive as 4294967295 and try the upper limit again instead of the lower one.
    if (c.low > 0 || c.name[0] == 'x' || c.name[0] == 'y' || c.name[0] == 'l' || c.name[0] == 't' ||
        c.name[0] == 'a') {
      EXPECT_FALSE(c.set(item, c.low - 1)) << c.name;
    }
    EXPECT_EQ(c.get(item), c.high) << c.name;
  }
}

TEST(TextItem, NewItemDefaults) {
  TextItem item;
  EXPECT_TRUE(item.alignsToDocument());
  EXPECT_EQ(item.horizontalAlignment(), TextItem::kAlignStart);
  EXPECT_EQ(item.verticalAlignment(), TextItem::kAlignStart);
  EXPECT_EQ(item.x(), 0);
  EXPECT_EQ(item.y(), 0);
  EXPECT_EQ(item.alpha(), 255);
  EXPECT_EQ(item.scaleX(), 100.0);
  EXPECT_EQ(item.scaleY(), 100.0);
  EXPECT_EQ(item.loop(), TextItem::kLoopNone);
  EXPECT_EQ(item.loopCount(), 1);
  EXPECT_EQ(item.color(), 0xFFFFFFu);
  EXPECT_EQ(item.totalMs(true), 0);
  EXPECT_EQ(item.totalFrames(true), 0);

  // A reset item inside a document is still that document's.
  TextDocument document;
  TextItem* inside = addItem(document, "kept?");
  inside->setX(12);
  inside->reset();
  EXPECT_EQ(inside->document(), &document);
  EXPECT_EQ(inside->text(), "");
  EXPECT_EQ(inside->x(), 0);

  // The effect classes install the "[None]" maker; every new or reset item gets its own.
  TextItem::setDefaultEffectMaker([] { return std::make_unique<SpeedTestEffect>("[None]", true); });
  TextItem withEffect;
  TextItem other;
  // The maker is shared by all items, so it is taken out again as soon as both items exist. This
  // comes before the assertions because a failing ASSERT leaves the test at once and would
  // otherwise leave the maker in place for later tests.
  TextItem::setDefaultEffectMaker(nullptr);
  ASSERT_NE(withEffect.effect(), nullptr);
  EXPECT_EQ(withEffect.effect()->name, "[None]");
  // Different addresses show that the maker ran once per item and that the two don't share one
  // effect.
  EXPECT_NE(withEffect.effect(), other.effect());
}

TEST(TextItem, AlignmentFollowsTheStage) {
  const struct {
    int32_t halign, valign;
    bool follows;
    int32_t x, y;
  } cases[] = {
      {TextItem::kAlignCenter, TextItem::kAlignCenter, true, 160, 120},
      {TextItem::kAlignEnd, TextItem::kAlignEnd, true, 321, 241},
      {TextItem::kAlignStart, TextItem::kAlignStart, true, 0, 0},
      {7, -1, true, 33, 44},  // no alignment of the page: the position stays
      {TextItem::kAlignCenter, TextItem::kAlignEnd, false, 33, 44},
  };
  // The stage is 321 by 241 to show how odd sizes are halved: the center is 160 and 120, with the
  // fraction cut, while the end is the full 321 and 241. An item that doesn't follow the document
  // keeps 33 and 44 whatever its alignment.
  for (const auto& c : cases) {
    TextDocument document;
    TextItem* item = addItem(document, "A");
    item->setX(33);
    item->setY(44);
    item->setHorizontalAlignment(c.halign);
    item->setVerticalAlignment(c.valign);
    item->setAlignToDocument(c.follows);
    // The position is worked out when the stage changes. The new size differs from the 320 by 240
    // a document starts with, so this call counts as a change, and it comes after the alignment is
    // set.
    ASSERT_TRUE(document.setMovieSize(321, 241));
    EXPECT_EQ(item->x(), c.x) << c.halign;
    EXPECT_EQ(item->y(), c.y) << c.valign;
  }
}

TEST(TextItem, TimingAddsTheExtraDurationToTheEffect) {
  RegistryFixture registry;
  TextItem item;
  item.setText("Hello");
  item.setEffect(pulse(1000));
  // The expected values come from the effect itself, with the same text and flag that the item
  // will pass on, so the test doesn't depend on the effect's own formula.
  const int32_t effectMs = item.effect()->totalMs("Hello", true);
  const int32_t effectFrames = item.effect()->totalFrames("Hello", true);
  ASSERT_TRUE(item.setDuration(500));
  EXPECT_EQ(item.totalMs(true), effectMs + 500);
  // The extra 500 ms are converted to frames on their own and then added. Converting the sum of
  // both times could round to a different count.
  EXPECT_EQ(item.totalFrames(true), effectFrames + item.effect()->msToFrames(500));
}

TEST(TextItem, BuildSourceCarriesTextFontAndLoop) {
  TextDocument document;
  TextItem* item = addItem(document, "Ab\r\nc");
  item->setLeading(3);
  item->setTracking(-2);
  item->setHorizontalAlignment(TextItem::kAlignEnd);
  item->setVerticalAlignment(TextItem::kAlignCenter);
  item->setDuration(750);
  item->setLoop(TextItem::kLoopTimes);
  item->setLoopCount(4);
  item->setIndex(3);
  item->setColor(0x123456);
  // The document gets only a pointer to this manager. It is declared after the document and so
  // destroyed first, which is why the pointer has to be cleared before the test ends.
  FontManager borrowed;
  document.setCurrentFontManager(&borrowed);

  ItemBuildSource source;
  item->fillBuildSource(source);
  EXPECT_EQ(source.layout.text, "Ab\r\nc");
  EXPECT_EQ(source.layout.fontSize, item->font().font.getSize());
  EXPECT_EQ(source.layout.leading, 3);
  EXPECT_EQ(source.layout.tracking, -2);
  // Compared with plain numbers on purpose: the end alignment must reach the layout as 2 and the
  // center alignment as 1, so renumbering the item's constants would show up here.
  EXPECT_EQ(source.layout.horizontalAlignment, 2);
  EXPECT_EQ(source.layout.verticalAlignment, 1);
  // The layout measures characters through this function, and its answer must agree with the
  // item's own font.
  EXPECT_EQ(source.layout.advanceOf('A'), item->font().font.getCharWidth('A'));
  EXPECT_EQ(source.font.color, 0x123456u);
  EXPECT_EQ(source.fonts, &borrowed);
  EXPECT_EQ(source.index, 3);
  EXPECT_EQ(source.extraDurationMs, 750);
  EXPECT_EQ(source.loopMode, ItemBuildSource::kLoopTimes);
  EXPECT_EQ(source.loopCount, 4);

  document.setCurrentFontManager(nullptr);
  // The same source is filled a second time, so the fill must replace the borrowed manager it
  // still holds. With no current manager set, the document's own one is used.
  item->fillBuildSource(source);
  EXPECT_EQ(source.fonts, &document.ownFontManager());
}

TEST(TextItem, ReaderTakesTheDocumentedAlternativesAndSpellings) {
  // Two attributes exist for the text and two for the face name. The plain forms, txt and
  // fnt_name, win when both are given; text and font_name hold Base64, so "YmFzZTY0" is read as
  // the word base64.
  const struct {
    const char* attributes;
    std::function<void(const TextItem&)> check;
  } cases[] = {
      {"",
       [](const TextItem& i) {
         // With no attributes at all, the values set before the read must remain: the reader
         // changes only what the element names.
         EXPECT_EQ(i.text(), "");
         EXPECT_STREQ(i.font().font.getFaceName(), "Courier");
         EXPECT_EQ(i.horizontalAlignment(), TextItem::kAlignCenter);
         EXPECT_EQ(i.skew0(), 7.0);
       }},
      {"color=\"4294967295\"", [](const TextItem& i) { EXPECT_EQ(i.color(), 0xFFFFFFu); }},
      {"txt=\"plain\" text=\"YmFzZTY0\"", [](const TextItem& i) { EXPECT_EQ(i.text(), "plain"); }},
      {"text=\"YmFzZTY0\"", [](const TextItem& i) { EXPECT_EQ(i.text(), "base64"); }},
      {"fnt_name=\"Arial\" font_name=\"VGltZXM=\"",
       [](const TextItem& i) { EXPECT_STREQ(i.font().font.getFaceName(), "Arial"); }},
      {"font_name=\"VGltZXM=\"",
       [](const TextItem& i) { EXPECT_STREQ(i.font().font.getFaceName(), "Times"); }},
      {"halign=\"Left\" valign=\"BOTTOM\"",
       [](const TextItem& i) {
         // Alignment words are matched with their case, so "Left" and "BOTTOM" are unknown and the
         // preset center stays. The loop word is more tolerant: "FOREVER" in capitals is accepted
         // further down.
         EXPECT_EQ(i.horizontalAlignment(), TextItem::kAlignCenter);
         EXPECT_EQ(i.verticalAlignment(), TextItem::kAlignCenter);
       }},
      {"halign=\"right\" valign=\"bottom\"",
       [](const TextItem& i) {
         EXPECT_EQ(i.horizontalAlignment(), TextItem::kAlignEnd);
         EXPECT_EQ(i.verticalAlignment(), TextItem::kAlignEnd);
       }},
      {"loop=\"FOREVER\"", [](const TextItem& i) { EXPECT_EQ(i.loop(), TextItem::kLoopForever); }},
      {"loop=\"sometimes\" rotate_type=\"Skew\"",
       [](const TextItem& i) {
         // An unknown loop word leaves the preset mode, and "Skew" with a capital is not taken as
         // the skew rotation.
         EXPECT_EQ(i.loop(), TextItem::kLoopTimes);
         EXPECT_EQ(i.rotateType(), TextItem::kRotateNormal);
       }},
      // Out of range: ignored, as the setters refuse it; the loop count is unchecked.
      {"alpha=\"256\" x=\"-6000\" y=\"99999999999\" leading=\"5001\" tracking=\"-5001\"",
       [](const TextItem& i) {
         EXPECT_EQ(i.alpha(), 128);
         EXPECT_EQ(i.x(), 7);
         // This number doesn't even fit 32 bits. It has to be ignored like the others and not cut
         // down to some value that might lie within range.
         EXPECT_EQ(i.y(), 7);
         EXPECT_EQ(i.leading(), 7);
         EXPECT_EQ(i.tracking(), 7);
       }},
      {"alpha=\"0\" x=\"-5000\" y=\"5000\" leading=\"5000\" tracking=\"-5000\"",
       [](const TextItem& i) {
         EXPECT_EQ(i.alpha(), 0);
         EXPECT_EQ(i.x(), -5000);
         EXPECT_EQ(i.y(), 5000);
         EXPECT_EQ(i.leading(), 5000);
         EXPECT_EQ(i.tracking(), -5000);
       }},
      {"start_time=\"3000000\" duration=\"-5\" loop_count=\"-3\"",
       [](const TextItem& i) {
         // One value is above the limit and the other is negative, and both leave the preset 700.
         // A negative duration must not turn into a large unsigned one.
         EXPECT_EQ(i.startTime(), 700u);
         EXPECT_EQ(i.duration(), 700u);
         EXPECT_EQ(i.loopCount(), -3);
       }},
      {"start_time=\"2000000\" duration=\"0\"",
       [](const TextItem& i) {
         EXPECT_EQ(i.startTime(), 2000000u);
         EXPECT_EQ(i.duration(), 0u);
       }},
      {"skew0=\"nan\" skew1=\"inf\" scale_x=\"12.5\" scale_y=\"-1e400\"",
       [](const TextItem& i) {
         // The 7.0 in both skews comes from setRotation(7.0) before the read. Values that are not
         // finite are refused, so they leave it alone.
         EXPECT_EQ(i.skew0(), 7.0);
         EXPECT_EQ(i.skew1(), 7.0);
         EXPECT_EQ(i.scaleX(), 12.5);
         // -1e400 is beyond what a double can hold and would become infinite, so it is refused and
         // the default scale of 100 stays.
         EXPECT_EQ(i.scaleY(), 100.0);
       }},
  };
  for (const auto& c : cases) {
    TextItem item;
    // Alignment and loop mode are preset to something other than a new item's values. A row can
    // then tell an ignored attribute from one that was reset to its default.
    item.setFont(TextItem::defaultFont());
    item.font().font.setFaceName("Courier");
    item.setHorizontalAlignment(TextItem::kAlignCenter);
    item.setVerticalAlignment(TextItem::kAlignCenter);
    item.setLoop(TextItem::kLoopTimes);
    item.setRotation(7.0);
    // What an ignored value leaves.
    item.setAlpha(128);
    item.setX(7);
    item.setY(7);
    item.setLeading(7);
    item.setTracking(7);
    item.setStartTime(700);
    item.setDuration(700);
    ASSERT_TRUE(readItem(wrapped(std::string("<text_item ") + c.attributes + " />"), item)) << c.attributes;
    c.check(item);
  }
}

TEST(TextItem, TextFxChildReplacesTheEffectAndUnknownNamesAreSkipped) {
  RegistryFixture registry;
  TextItem item;
  item.setEffect(pulse(5));
  ASSERT_TRUE(
      readItem(wrapped("<text_item txt=\"a\"><text_fx name=\"Unknown Effect\" /></text_item>"), item));
  ASSERT_NE(item.effect(), nullptr);
  // A name that isn't registered must leave the present effect in place, not clear it.
  EXPECT_EQ(item.effect()->name, "Pulse");

  ASSERT_TRUE(readItem(
      wrapped("<text_item><text_fx name=\"wave\" /><TEXT_FX name=\"Zoom In\" /></text_item>"), item));
  ASSERT_NE(item.effect(), nullptr);
  // Effect names are found without regard to case, so "wave" gives Wave. The element in capitals
  // that follows must not replace it with Zoom In.
  EXPECT_EQ(item.effect()->name, "Wave");
}

TEST(TextDocument, MovieSizeChecksRangeAndFiresOncePerChange) {
  const struct {
    int32_t width, height;
    bool accepted;
    int fires;
  } cases[] = {
      {9, 240, false, 0},  {320, 2001, false, 0}, {320, 240, true, 0},
      {2000, 10, true, 1}, {10, 2000, true, 1},   {-1, 5000, false, 0},
  };
  // The row 320 by 240 is accepted without any event, because it is the size the document already
  // has. A refused pair changes nothing, even when one of its two numbers is in range, as with 320
  // by 2001.
  for (const auto& c : cases) {
    TextDocument document;
    std::vector<std::string> events;
    // Each listener notes the width at the moment it is called. The first must still see the old
    // width and the second the new one: for 2000 by 10 the notes read "changing 320" and "changed
    // 2000".
    document.sizeChanging.addListener([&](Signal::Value v) {
      EXPECT_EQ(v, reinterpret_cast<Signal::Value>(&document));
      events.push_back("changing " + std::to_string(document.width()));
    });
    document.sizeChanged.addListener([&](Signal::Value v) {
      EXPECT_EQ(v, reinterpret_cast<Signal::Value>(&document));
      events.push_back("changed " + std::to_string(document.width()));
    });
    EXPECT_EQ(document.setMovieSize(c.width, c.height), c.accepted) << c.width << "x" << c.height;
    // A change fires both signals once, even when width and height change together, hence two
    // notes per change. This has to be an ASSERT because the next lines index into the list.
    ASSERT_EQ(events.size(), size_t(2 * c.fires)) << c.width << "x" << c.height;
    if (c.fires) {
      EXPECT_EQ(events[0], "changing 320");
      EXPECT_EQ(events[1], "changed " + std::to_string(c.width));
    }
    const bool changed = c.accepted && c.fires;
    EXPECT_EQ(document.width(), changed ? c.width : 320);
    EXPECT_EQ(document.height(), changed ? c.height : 240);
    // A new document scales its picture to fit, so the picture's size goes along with the stage.
    EXPECT_EQ(document.backgroundImageWidth(), document.width());
    EXPECT_EQ(document.backgroundImageHeight(), document.height());
  }

  TextDocument document;
  document.setBackgroundImageScaleToFit(false);
  // With scaling to fit switched off, the picture keeps the 320 by 240 it had before the stage
  // grew.
  ASSERT_TRUE(document.setWidth(640));
  ASSERT_TRUE(document.setHeight(480));
  EXPECT_EQ(document.backgroundImageWidth(), 320);
  EXPECT_EQ(document.backgroundImageHeight(), 240);
}

TEST(TextDocument, OtherRangedSetters) {
  TextDocument document;
  EXPECT_FALSE(document.setFps(0.5f));
  EXPECT_FALSE(document.setFps(120.5f));
  // NaN is neither below 1 nor above 120, so a setter that only looked for values outside the
  // limits would let it in.
  EXPECT_FALSE(document.setFps(std::nanf("")));
  EXPECT_TRUE(document.setFps(24.5f));
  EXPECT_EQ(document.fps(), 24.5f);
  // The quality runs up to 100 and excludes 0. This applies to the setter only; the XML reader
  // stores a 0 from a file unchanged.
  EXPECT_FALSE(document.setBackgroundImageQuality(0));
  EXPECT_FALSE(document.setBackgroundImageQuality(101));
  EXPECT_TRUE(document.setBackgroundImageQuality(100));
  EXPECT_FALSE(document.setBackgroundImageWidth(9));
  EXPECT_FALSE(document.setBackgroundImageHeight(2001));
  EXPECT_TRUE(document.setBackgroundImageWidth(2000));
  EXPECT_EQ(document.backgroundImageWidth(), 2000);
}

TEST(TextDocument, ItemListOperations) {
  TextDocument document;
  EXPECT_EQ(document.insertItem(nullptr, 0), -1);
  addItem(document, "b");
  addItem(document, "c");
  auto front = std::make_unique<TextItem>();
  front->setText("a");
  // An index outside the list is pulled to the nearest end and the place actually used is
  // returned: -3 becomes 0, and 99 in a list of three becomes 3.
  EXPECT_EQ(document.insertItem(std::move(front), -3), 0);
  auto back = std::make_unique<TextItem>();
  back->setText("d");
  EXPECT_EQ(document.insertItem(std::move(back), 99), 3);
  auto middle = std::make_unique<TextItem>();
  middle->setText("x");
  EXPECT_EQ(document.insertItem(std::move(middle), 2), 2);
  // Joins the item texts in order, so the letters of the string show the list's order at the
  // moment of the call.
  auto texts = [&] {
    std::string s;
    for (int32_t i = 0; i < document.itemCount(); ++i) s += document.item(i)->text();
    return s;
  };
  EXPECT_EQ(texts(), "abxcd");
  EXPECT_EQ(document.item(-1), nullptr);
  EXPECT_EQ(document.item(5), nullptr);
  EXPECT_EQ(document.item(4)->document(), &document);

  // The first item can't go up nor the last one down, and an index outside the list is refused as
  // well. The list must be unchanged after these four calls for the next moves to give the
  // expected strings.
  EXPECT_FALSE(document.moveItemUp(0));
  EXPECT_FALSE(document.moveItemDown(4));
  EXPECT_FALSE(document.moveItemUp(5));
  EXPECT_FALSE(document.moveItemDown(-1));
  // A move swaps an item with its neighbor: x goes from index 2 to 1, then a from 0 to 1, which
  // turns abxcd into axbcd and then xabcd.
  EXPECT_TRUE(document.moveItemUp(2));
  EXPECT_EQ(texts(), "axbcd");
  EXPECT_TRUE(document.moveItemDown(0));
  EXPECT_EQ(texts(), "xabcd");
  EXPECT_FALSE(document.deleteItem(5));
  EXPECT_TRUE(document.deleteItem(0));
  EXPECT_EQ(texts(), "abcd");
}

TEST(TextDocument, StartTimesChainThroughUpdatedPredecessors) {
  RegistryFixture registry;
  TextDocument document;
  TextItem* first = addItem(document, "One two");
  TextItem* second = addItem(document, "Three");
  TextItem* third = addItem(document, "Four five six");
  for (TextItem* item : {first, second, third}) item->setEffect(pulse(700));
  first->setStartTime(1000);
  first->setDuration(250);
  second->setStartAfterPrevious(true);
  // An outdated start time, to show that the update overwrites it for an item that follows its
  // predecessor.
  second->setStartTime(99);
  third->setStartAfterPrevious(true);
  document.updateStartTimes();
  // The first item's total includes its 250 ms of extra duration. The third item's time must build
  // on the second's new start and not on the old 99, so the update has to run from front to back.
  EXPECT_EQ(second->startTime(), 1000u + uint32_t(first->totalMs(true)));
  EXPECT_EQ(third->startTime(), second->startTime() + uint32_t(second->totalMs(true)));

  // The first item has no predecessor: it starts at once.
  first->setStartAfterPrevious(true);
  document.updateStartTimes();
  EXPECT_EQ(first->startTime(), 0u);

  // A sum past the limit leaves the item where it was.
  first->setStartAfterPrevious(false);
  // The highest start time the setter accepts. The first item's extra 250 ms alone already carry
  // the sum for the second item past it.
  first->setStartTime(2000000);
  third->setStartTime(5);
  third->setStartAfterPrevious(false);
  // Taken after the earlier updates and before the next one, so it is the value that the refused
  // sum must leave.
  const uint32_t before = second->startTime();
  document.updateStartTimes();
  EXPECT_EQ(second->startTime(), before);
}

TEST(TextDocument, DiffersFromDefault) {
  const struct {
    const char* name;
    std::function<void(TextDocument&)> change;
    bool differs;
  } cases[] = {
      {"fresh", [](TextDocument&) {}, false},
      {"item", [](TextDocument& d) { addItem(d, "x"); }, true},
      {"width", [](TextDocument& d) { d.setWidth(321); }, true},
      {"fps", [](TextDocument& d) { d.setFps(12.5f); }, true},
      {"end action", [](TextDocument& d) { d.movieSettings().setEndAction(MovieSettings::kGetUrl); }, true},
      {"background",
       [](TextDocument& d) {
         // Background color and compression don't count as a difference, so a document in which
         // only these were changed still passes for a default one.
         d.setBackgroundColor(0xFF);
         d.setCompress(true);
       },
       false},
  };
  for (const auto& c : cases) {
    TextDocument document;
    c.change(document);
    EXPECT_EQ(document.differsFromDefault(), c.differs) << c.name;
  }
}

TEST(TextDocument, ResetGivesTheDefaultMovieSettings) {
  TextDocument document;
  MovieSettings& settings = document.movieSettings();
  settings.setEndAction(MovieSettings::kGetUrl);
  settings.action(MovieSettings::kClick).type = MovieSettings::kGetUrl;
  settings.action(MovieSettings::kClick).url = "http://example.com/track";
  settings.setLoopMode(MovieSettings::kLoopForever);
  document.reset();
  // The click action and the loop mode were changed as well as the end action. Comparing with a
  // newly built object shows that the reset cleared them too.
  EXPECT_TRUE(document.movieSettings() == MovieSettings());
  EXPECT_FALSE(document.differsFromDefault());
}

TEST(TextDocument, TextDataRoundTripsByteForByte) {
  RegistryFixture registry;
  TextDocument document;
  // The stage size is set before the picture's size, because scaling to fit is still on here and a
  // later stage change could overwrite the picture's width and height.
  ASSERT_TRUE(document.setMovieSize(550, 400));
  ASSERT_TRUE(document.setFps(29.97f));
  document.setCompress(true);
  document.setProtect(true);
  document.setPadMainTimeline(true);
  document.setBackgroundColor(0x00336699);
  document.setBackgroundType(TextDocument::kBackgroundImageTile);
  document.setBackgroundImageUse(true);
  // The literal is split after \xe9 because a hex escape takes in all hex digits that follow, and
  // the c of the next part would become one of them.
  document.setBackgroundImageSource(PathString((test::scratchFolder() / "b\xe9"
                                                                        "ckground \"1\".png")
                                                   .string()));
  document.setBackgroundImageX(-12);
  document.setBackgroundImageY(34);
  document.setBackgroundImageScaleToFit(false);
  ASSERT_TRUE(document.setBackgroundImageWidth(777));
  ASSERT_TRUE(document.setBackgroundImageHeight(11));
  ASSERT_TRUE(document.setBackgroundImageQuality(55));
  document.setBackgroundImageTile(true);
  document.setBackgroundImageAdjustBitmapShift(true);
  document.setBackgroundImageFormat(TextDocument::kLossless15);

  MovieSettings& movie = document.movieSettings();
  movie.setStartAction(MovieSettings::kPlayAfterPause);
  movie.setPauseTime(1500);
  movie.setLoopMode(MovieSettings::kLoopTimes);
  movie.setLoopCount(3);
  movie.setPreload(true);
  movie.setPreloadType(MovieSettings::kPreloadSmart);
  movie.setPreloadAmount(40);
  movie.setClickAction(MovieSettings::kClickTag);
  movie.setClickTargetType(MovieSettings::kTargetPopup);
  movie.setClickUrl("http://example.com/?a=1&b=\"2\"");
  movie.setEndAction(MovieSettings::kUnloadMovie);
  movie.setEndTarget("_level\xff");
  movie.setOverAction(MovieSettings::kGetUrl);
  movie.setOverUrlExpression(true);
  movie.setReleaseTargetExpression(true);
  movie.clickPopup().width = 640;

  // Holds what XML text handles badly: bytes above 127, quotes, markup characters, and both a CR
  // LF and a lone LF, which must stay distinct after loading.
  TextItem* plain = addItem(document, "Caf\xe9 \x80\xff \"quoted\" <&>\r\nsecond line\nthird");
  plain->setEffect(pulse(1234));
  plain->font().font.setFaceName("Arial");
  plain->font().font.setSize(48);
  plain->font().font.setBold(true);
  plain->font().font.setItalic(1);
  plain->setColor(0x00ABCDEF);
  plain->setAlpha(128);
  plain->setX(-4999);
  plain->setY(5000);
  plain->setHorizontalAlignment(TextItem::kAlignEnd);
  plain->setVerticalAlignment(TextItem::kAlignCenter);
  plain->setAlignToDocument(false);
  plain->setLeading(-7);
  plain->setTracking(9);
  plain->setRotateType(TextItem::kRotateSkew);
  plain->setSkew0(12.25);
  // -0.1 has no exact binary form, so it must be written in a way that gives the same characters
  // again after it was read back.
  plain->setSkew1(-0.1);
  plain->setScaleX(33.25);
  plain->setScaleY(250.0);
  plain->setStartAfterPrevious(true);
  plain->setStartTime(2000000);
  plain->setDuration(1999999);
  plain->setLoop(TextItem::kLoopForever);
  plain->setLoopCount(17);
  // An empty text and, below, an item to which no effect was given: both are states that a reader
  // could easily drop or fill in.
  TextItem* second = addItem(document, "");
  second->setEffect(pulse(1));
  second->setLoop(TextItem::kLoopTimes);
  addItem(document, "no effect");

  const std::string first = written(document);
  TextDocument loaded;
  ASSERT_TRUE(readDocument(first, loaded));
  // Writing the loaded document again and comparing the bytes covers everything the writer puts
  // out. A field that the writer itself forgot would be missing from both strings, so some values
  // are also compared directly below.
  EXPECT_EQ(written(loaded), first);

  ASSERT_EQ(loaded.itemCount(), 3);
  const TextItem& item = *loaded.item(0);
  EXPECT_EQ(item.text(), plain->text());
  EXPECT_EQ(item.document(), &loaded);
  EXPECT_EQ(item.scaleX(), 33.25);
  ASSERT_NE(item.effect(), nullptr);
  EXPECT_EQ(static_cast<const SpeedTestEffect&>(*item.effect()).speed, 1234);
  EXPECT_EQ(loaded.backgroundImageSource(), document.backgroundImageSource());
  EXPECT_EQ(loaded.fps(), 29.97f);
  EXPECT_EQ(loaded.movieSettings(), document.movieSettings());
  // The length is given because the string is meant as a set of four single bytes. A bare carriage
  // return must not appear either: XML parsers turn CR LF into LF, so the break in the item's text
  // would not survive.
  EXPECT_EQ(first.find_first_of(std::string("\x80\xff\xe9\r", 4)), std::string::npos) << "XML text is ASCII";
}

TEST(TextDocument, ReaderBringsFileValuesIntoRange) {
  const struct {
    const char* attributes;
    std::function<void(const TextDocument&)> check;
  } cases[] = {
      // Out of range: ignored, as the setters refuse it.
      {"width=\"5000\" height=\"3\"",
       [](const TextDocument& d) {
         // Both values are refused, so the size a new document starts with remains.
         EXPECT_EQ(d.width(), 320);
         EXPECT_EQ(d.height(), 240);
       }},
      {"width=\"2000\" height=\"10\"",
       [](const TextDocument& d) {
         EXPECT_EQ(d.width(), 2000);
         EXPECT_EQ(d.height(), 10);
       }},
      // The picture's size stays as the file holds it (0 in a project that never had a
      // picture); the builds draw it within range.
      {"width=\"640\" height=\"480\" bgimage_width=\"0\" bgimage_height=\"2147483647\"",
       [](const TextDocument& d) {
         EXPECT_EQ(d.width(), 640);
         // The stage change to 640 by 480 would size the picture to match, but the values in the
         // file have the last word, even 0 and the largest 32-bit integer.
         EXPECT_EQ(d.backgroundImageWidth(), 0);
         EXPECT_EQ(d.backgroundImageHeight(), 2147483647);
       }},
      {"fps=\"0.5\"", [](const TextDocument& d) { EXPECT_EQ(d.fps(), 12.0f); }},
      {"fps=\"120.01\"", [](const TextDocument& d) { EXPECT_EQ(d.fps(), 12.0f); }},
      // The quality is unchecked: the encoder takes it within its range.
      {"fps=\"24.5\" bgimage_quality=\"0\"",
       [](const TextDocument& d) {
         EXPECT_EQ(d.fps(), 24.5f);
         EXPECT_EQ(d.backgroundImageQuality(), 0);
       }},
      {"fps=\"nan\" bgtype=\"Image\" bgimage_format=\"LOSSLESS_8\"",
       [](const TextDocument& d) {
         EXPECT_EQ(d.fps(), 12.0f);
         // Words for type and format are matched with their case, so "Image" and "LOSSLESS_8" are
         // unknown and the values set before the read stay.
         EXPECT_EQ(d.backgroundType(), TextDocument::kBackgroundColor);
         EXPECT_EQ(d.backgroundImageFormat(), TextDocument::kJpegImportData);
       }},
      {"bgtype=\"radial_gradient\" bgimage_format=\"lossless_8\"",
       [](const TextDocument& d) {
         EXPECT_EQ(d.backgroundType(), TextDocument::kBackgroundRadialGradient);
         EXPECT_EQ(d.backgroundImageFormat(), TextDocument::kLossless8);
       }},
      {"bgimage_src=\"images/b.png\"",
       [](const TextDocument& d) {
         // A relative picture path is taken from the folder of the project file, here the scratch
         // folder that readInto passes along as the file's place.
         EXPECT_EQ(d.backgroundImageSource().str(), (test::scratchFolder() / "images/b.png").string());
       }},
  };
  for (const auto& c : cases) {
    TextDocument document;
    // Type and format are set beforehand so that the rows with unknown words have a known value to
    // find again.
    document.setBackgroundType(TextDocument::kBackgroundColor);
    document.setBackgroundImageFormat(TextDocument::kJpegImportData);
    ASSERT_TRUE(readDocument(wrapped(std::string("<text_data ") + c.attributes + " />"), document))
        << c.attributes;
    c.check(document);
  }
}

TEST(TextDocument, ReadingAResizedStageRealignsItemsAndFiresOnce) {
  TextDocument document;
  int fired = 0;
  document.sizeChanged.addListener([&](Signal::Value) { ++fired; });
  ASSERT_TRUE(
      readDocument(wrapped("<text_data width=\"321\"><text_items>"
                           "<text_item txt=\"a\" halign=\"center\" x=\"7\" /></text_items></text_data>"),
                   document));
  // The stage goes from 320 to 321 during the read, which must give one event and not one per
  // attribute or item.
  EXPECT_EQ(fired, 1);
  ASSERT_EQ(document.itemCount(), 1);
  // Items read after the size keep their stored place until the next change.
  EXPECT_EQ(document.item(0)->x(), 7);
  ASSERT_TRUE(document.setWidth(401));
  // The next change moves the centered item to half of the new width: 401 / 2 is cut to 200.
  EXPECT_EQ(document.item(0)->x(), 200);
  EXPECT_EQ(fired, 2);
}

TEST(TextDocument, CraftedProjectsLoadWithSaneValues) {
  RegistryFixture registry;
  const char* const corpus[] = {
      "<text_data />",
      "<text_data width=\"\" height=\"abc\" fps=\"\" bgcolor=\"-1\" bgimage_quality=\"-99999999999999999\" "
      "/>",
      "<text_data width=\"99999999999999999999\" height=\"-99999999999999999999\" fps=\"1e300\" />",
      "<text_data fps=\"-inf\" bgimage_width=\"x\" bgtype=\"\" bgimage_format=\"\"><unknown><text_items "
      "/></unknown></text_data>",
      "<text_data><text_items>junk text<text_item /><other a=\"b\"/><text_item><text_item "
      "/></text_item></text_items></text_data>",
      "<text_data><text_items><text_item txt=\"&#x00;\" alpha=\"NaN\" x=\"1e10\" y=\"--3\" "
      "start_time=\"1e99\" "
      "duration=\"nan\" loop_count=\"99999999999\" font_size=\"2147483647\" "
      "font=\"////////////////////////////////////////////\" "
      "fnt_name=\"A face name that is much too long to be any real font face\" text=\"!!!\" "
      "color=\"4294967295\" /></text_items></text_data>",
      "<text_data><text_items><text_item font=\"AAAA\" font_name=\"\" text=\"=\" skew0=\"1e999\" "
      "/></text_items></text_data>",
      // A font record asking for an undrawable width and height (found by fuzzing).
      "<text_data><text_items><text_item txt=\"a\" font_size=\"36\" font=\"bdlo_true\" "
      "/></text_items></text_data>",
      "<text_data><text_items><text_item><text_fx /><text_fx name=\"\" /><text_fx name=\"Pulse\" "
      "speed=\"-4\" apply=\"zz\" /></text_item></text_items></text_data>",
      "<text_data><swf_data loop_count=\"-1\" pause_time=\"abc\"><mouse_click_action action=\"\" "
      "target_type=\"9\" "
      "enable=\"maybe\"><popup_data width=\"-5\" /></mouse_click_action><MOVIE_END_ACTION "
      "action=\"unload_movie\" /></swf_data>"
      "<swf_data><swf_data /></swf_data><text_items><text_items /></text_items></text_data>",
      "<TEXT_DATA width=\"640\" />",
  };
  for (const char* text : corpus) {
    TextDocument document;
    // The answer is not looked at, because a project may be refused or accepted. Either way the
    // document must be left with usable values.
    readDocument(wrapped(text), document);
    expectSane(document, text);
    // Called for its own checks: whatever was loaded must also be writable again.
    written(document);
  }

  // Damaged copies of a real project: whatever parses must load sanely.
  TextDocument source;
  TextItem* item = addItem(source, "Damaged \xe9\r\nfile");
  item->setEffect(pulse(300));
  addItem(source, "two");
  const std::string valid = written(source);
  // The seed is fixed, so a round that fails comes back in the next run of the same build.
  std::mt19937 random(20261212);
  for (int round = 0; round < 300; ++round) {
    std::string damaged = valid;
    const int edits = 1 + int(random() % 8);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % damaged.size();
      switch (random() % 3) {
        case 0:
          // The set has exactly 21 characters, so the index can't reach the terminating zero. They
          // are digits, signs and markup, which damage numbers and structure more often than
          // random bytes would.
          damaged[at] = "0123456789-\"<>/ =.aeZ"[random() % 21];
          break;
        case 1:
          // Near the end of the text this removes fewer bytes than asked for, as erase stops at
          // the end.
          damaged.erase(at, 1 + random() % 6);
          break;
        default:
          // Copies 1 to 40 bytes from somewhere in the text to another place, which can repeat
          // attributes, tags or parts of them. substr returns its own string, so inserting into
          // the source is no problem.
          damaged.insert(at, damaged.substr(random() % damaged.size(), 1 + random() % 40));
          break;
      }
      // The next edit takes a remainder by the size, which would be undefined for an empty string.
      if (damaged.empty()) damaged = "x";
    }
    TextDocument document;
    // The text is a complete written file, so it isn't wrapped again. When the damage keeps it
    // from being parsed, the document is still new, and the check below holds for that state too.
    readDocument(damaged, document);
    expectSane(document, damaged);
  }
}
