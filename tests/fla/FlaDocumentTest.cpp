/*
 * Builds FLA documents and their parts in memory and checks defaults, setters, limits and resets.
 * Objects come from a tree: a document makes pages, symbols and media, a timeline makes layers, a
 * layer makes keyframes, and a keyframe makes sprites, texts, buttons and bitmap instances,
 * handing back plain pointers that the tests do not free. Numbers and default names of symbols,
 * bitmaps and bare layers come from counters shared by the whole process. A test that expects
 * particular numbers therefore resets them or sets one by hand before it creates anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "StoredKeyframes.h"
#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "foundation/util/Conversions.h"
#include "foundation/util/ResourceData.h"

using namespace quillora;

namespace {

// The prepared FLA data among the program's resources, and an id that has none.
std::vector<const ResourceEntry*> preparedFlaData() {
  // The pointers refer to the table's own rows, so the table has to outlive the returned list.
  std::vector<const ResourceEntry*> rows;
  for (const ResourceEntry& row : resourceTableRows()) {
    if (std::string_view(row.typeName) == "XDAF") rows.push_back(&row);
  }
  return rows;
}

// Gives an id below those of the prepared rows. The search starts at 0, so with no rows or only
// positive ids the result is -1; with a lowest id of -5 it would be -6. Rows of other types are
// not looked at.
int missingFlaDataId() {
  int lowest = 0;
  for (const ResourceEntry* row : preparedFlaData()) lowest = std::min(lowest, row->id);
  return lowest - 1;
}

// Holds a factory instead of a document, so that a test gets a fresh object for each row and
// changes made by one test cannot reach another. The format is the one the test expects the result
// to report.
struct FormatCase {
  const char* name;
  std::function<std::unique_ptr<FlaDocument>()> make;
  FlaFormat format;
};

// Covers both ways to choose a format: the derived classes, and the base class given a format
// worked out from a preference number. Here 7 leads to V7, while 6 and 0 lead to V5.
const FormatCase kFormats[] = {
    {"V5", [] { return std::make_unique<FlaDocumentV5>(); }, FlaFormat::V5},
    {"V7", [] { return std::make_unique<FlaDocumentV7>(); }, FlaFormat::V7},
    {"preference 7", [] { return std::make_unique<FlaDocument>(flaFormatFromPreference(7)); }, FlaFormat::V7},
    {"preference 6", [] { return std::make_unique<FlaDocument>(flaFormatFromPreference(6)); }, FlaFormat::V5},
    {"preference 0", [] { return std::make_unique<FlaDocument>(flaFormatFromPreference(0)); }, FlaFormat::V5},
};

}  // namespace

// The default stage of 6000 by 4000 twips is 300 by 200 pixels, at 20 twips to the pixel.
TEST(FlaDocument, NewDocumentHasTheDefaultsAndOneEmptyPage) {
  for (const auto& c : kFormats) {
    SCOPED_TRACE(c.name);
    auto document = c.make();
    EXPECT_EQ(document->format(), c.format);
    EXPECT_EQ(document->formatVersion(), static_cast<uint8_t>(c.format));
    EXPECT_EQ(document->getWidth(FlaDocument::kTwips), 6000);
    EXPECT_EQ(document->getHeight(FlaDocument::kTwips), 4000);
    EXPECT_EQ(document->frameRate(), 12);
    // Colours are packed with red in the lowest byte and alpha in the highest, so these two
    // defaults are opaque white and opaque black.
    EXPECT_EQ(document->backgroundColor(), 0xFFFFFFFFu);
    EXPECT_EQ(document->secondColor(), 0xFF000000u);
    EXPECT_EQ(document->fixedPropertyWord(), 5);
    EXPECT_EQ(document->fixedPropertyBytes(), (std::array<uint8_t, 3>{0, 3, 21}));
    EXPECT_EQ(document->flagByte(), 1);

    // Must stop the test on failure, because the lines below take the first page and follow its
    // pointer.
    ASSERT_EQ(document->pages().size(), 1u);
    CPicPage* page = document->getPage(0);
    ASSERT_EQ(page, document->pages().front().get());
    EXPECT_EQ(page->number(), 1);
    EXPECT_EQ(page->sceneName(), "Scene 1");
    EXPECT_EQ(page->pageName(), "Page 1");
    EXPECT_TRUE(page->timeline()->layers().empty());
    EXPECT_EQ(page->timeline()->layerCount(), 0);
    // Indexes start at 0 although page numbers start at 1, so index 1 is already past the single
    // page. An index outside the list, negative ones included, gives null and not a failure.
    EXPECT_EQ(document->getPage(1), nullptr);
    EXPECT_EQ(document->getPage(-1), nullptr);
    EXPECT_TRUE(document->symbols().empty());
    EXPECT_TRUE(document->bitmaps().empty());
    EXPECT_TRUE(document->sounds().empty());
  }
}

// The format is handed down at creation from document to timeline, layer, keyframe and the scripts
// inside. A level that failed to pass it on would leave one document with parts of two formats,
// which shows here at the first part that differs.
TEST(FlaDocument, EverythingTheDocumentCreatesHasItsFormat) {
  for (const auto& c : kFormats) {
    SCOPED_TRACE(c.name);
    auto document = c.make();
    const FlaFormat f = c.format;
    CPicPage* page = document->addPage();
    EXPECT_EQ(page->format(), f);
    EXPECT_EQ(page->timeline()->format(), f);
    FlaSymbol* symbol = document->addSymbol();
    EXPECT_EQ(symbol->format(), f);
    EXPECT_EQ(symbol->timeline()->format(), f);
    EXPECT_EQ(document->addBitmap()->format(), f);
    CPicLayer* layer = symbol->timeline()->addLayer();
    EXPECT_EQ(layer->format(), f);
    CPicFrame* frame = layer->addFrame();
    EXPECT_EQ(frame->format(), f);
    EXPECT_EQ(frame->script().format(), f);
    EXPECT_EQ(frame->addSprite()->format(), f);
    // The sprite just added is the last in the list, so this reaches the script of that same
    // object.
    EXPECT_EQ(frame->sprites().back()->script().format(), f);
    EXPECT_EQ(frame->addText()->format(), f);
    EXPECT_EQ(frame->addButton()->format(), f);
    EXPECT_EQ(frame->buttons().back()->script().format(), f);
    EXPECT_EQ(frame->addBitmap()->format(), f);
  }
}

// A new document already holds page 1, so the first page added is number 2 and sits at index 1.
TEST(FlaDocument, PagesAreNumberedInOrder) {
  FlaDocumentV5 document;
  CPicPage* second = document.addPage();
  EXPECT_EQ(second->number(), 2);
  EXPECT_EQ(second->sceneName(), "Scene 2");
  EXPECT_EQ(second->pageName(), "Page 2");
  EXPECT_EQ(document.getPage(1), second);
  EXPECT_EQ(document.getPage(2), nullptr);
}

TEST(FlaDocument, SizeIsStoredInTwipsAndReadInEitherUnit) {
  // The first two sizes are in the given unit; the other four are what must be read back as twips
  // and as pixels.
  struct Case {
    int32_t width, height;
    int unit;
    int32_t twipsWidth, twipsHeight, pixelWidth, pixelHeight;
  };
  // Traced: 550 pixels times 20 gives 11000 twips. Reading 6010 twips gives 300.5, cut to 300, and
  // 399 gives 19.95, cut to 19. In the clamped row the twips stay at the 32-bit limits, so the
  // pixels read back are those limits divided by 20 and not the size that was set.
  const Case cases[] = {
      {550, 400, FlaDocument::kPixels, 11000, 8000, 550, 400},
      {550, 400, 2, 11000, 8000, 550, 400},  // any unit but twips means pixels
      {11000, 8000, FlaDocument::kTwips, 11000, 8000, 550, 400},
      {6010, 399, FlaDocument::kTwips, 6010, 399, 300, 19},  // pixels are truncated
      {-30, -10, FlaDocument::kTwips, -30, -10, -1, 0},      // toward zero
      // Pixel sizes too large for 32-bit twips are clamped, never wrapped.
      {INT_MAX, INT_MIN, FlaDocument::kPixels, INT_MAX, INT_MIN, INT_MAX / 20, INT_MIN / 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " unit " << c.unit);
    FlaDocumentV7 document;
    document.setSize(c.width, c.height, c.unit);
    EXPECT_EQ(document.getWidth(FlaDocument::kTwips), c.twipsWidth);
    EXPECT_EQ(document.getHeight(FlaDocument::kTwips), c.twipsHeight);
    EXPECT_EQ(document.getWidth(FlaDocument::kPixels), c.pixelWidth);
    // Reads with a unit that is neither constant, to show that the getters also treat whatever is
    // not twips as pixels.
    EXPECT_EQ(document.getHeight(3), c.pixelHeight);
  }
}

// The builds count frames at the rate given; the file holds it as a SWF header does (8.8,
// whole frames in a byte), in 16.16.
TEST(FlaDocument, FrameRateIsStoredAsTheSwfHeaderHoldsItAndColoursAreStored) {
  // Traced: 29.97 times 256 is about 7672, or 0x1DF8, and moving that up 8 bits gives 0x1DF800.
  // 12.5 becomes 0x0C80 and then 0x0C8000. A rate of 280 does not fit the byte for whole frames,
  // which keeps 280 - 256 = 24, or 0x18.
  FlaDocumentV5 document;
  const struct {
    float rate;
    uint32_t stored;
  } rates[] = {{30.0f, 0x1E0000}, {29.97f, 0x1DF800}, {12.5f, 0x0C8000}, {256.0f + 24.0f, 0x180000}};
  for (const auto& r : rates) {
    document.setFrameRate(r.rate);
    // The getter returns the rate exactly as given, even 280, so code that counts frames is not
    // affected by the loss in the stored form.
    EXPECT_EQ(document.frameRate(), r.rate);
    EXPECT_EQ(document.storedFrameRate().fixed16(), r.stored) << r.rate;
  }
  // Red 0x11 ends up in the lowest byte and alpha 0xFF in the highest, hence 0xFF332211.
  document.setBackgroundColor(packRgba(0x11, 0x22, 0x33, 0xFF));
  EXPECT_EQ(document.backgroundColor(), 0xFF332211u);
}

TEST(FlaDocument, CountersRestartSymbolsBitmapsAndBitmapInstancesAfterAReset) {
  // The second pass is the real check: the first one has moved the counters on, so equal numbers
  // come back only if the reset works.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    resetFlaCounters();
    FlaDocumentV7 document;
    FlaSymbol* first = document.addSymbol();
    FlaSymbol* second = document.addSymbol();
    EXPECT_EQ(first->getId(), 1);
    EXPECT_EQ(first->name(), "Symbol 1");
    EXPECT_EQ(first->kind(), FlaSymbol::kMovieClip);
    EXPECT_EQ(second->getId(), 2);
    EXPECT_EQ(second->name(), "Symbol 2");

    CMediaBits* bitmap = document.addBitmap();
    EXPECT_EQ(bitmap->mediaNumber(), 1);
    EXPECT_EQ(bitmap->name(), "1.bmp");
    EXPECT_EQ(bitmap->path(), ".:1.bmp");
    EXPECT_EQ(document.addBitmap()->name(), "2.bmp");

    // Bitmap instances on a keyframe are counted apart from the bitmap items of the document: two
    // items exist by now, yet the first instance is number 1.
    CPicFrame* frame = first->timeline()->addLayer()->addFrame();
    EXPECT_EQ(frame->addBitmap()->number(), 1);
    EXPECT_EQ(frame->addBitmap()->number(), 2);
  }
}

// A new document does not restart the numbering. Code that exports several documents and wants
// each to begin at 1 has to reset the counters in between.
TEST(FlaDocument, CountersRunOnAcrossDocumentsUntilReset) {
  resetFlaCounters();
  FlaDocumentV5 first;
  first.addSymbol();
  first.addBitmap();
  FlaDocumentV5 second;
  EXPECT_EQ(second.addSymbol()->name(), "Symbol 2");
  EXPECT_EQ(second.addBitmap()->name(), "2.bmp");
}

TEST(FlaDocument, OnlyTheFirstLayerOfAProgramRunIsFlaggedFirst) {
  // Set by hand because the reset does not touch this counter and earlier tests in the same
  // process may have advanced it. The flag is given to the layer created while the counter stands
  // at 1.
  flaCounters().layer = 1;  // as when the program starts
  resetFlaCounters();
  {
    FlaDocumentV5 firstExport;
    FlaTimeline* timeline = firstExport.getPage(0)->timeline();
    EXPECT_EQ(timeline->addLayer()->firstLayerFlag(), 1);
    EXPECT_EQ(timeline->addLayer()->firstLayerFlag(), 0);
  }
  resetFlaCounters();  // leaves the layer counter alone
  // Started at 1 and raised once for each of the two layers. Because it survives the reset, a
  // later document's first layer is not flagged.
  EXPECT_EQ(flaCounters().layer, 3);
  FlaDocumentV7 secondExport;
  EXPECT_EQ(secondExport.getPage(0)->timeline()->addLayer()->firstLayerFlag(), 0);
}

// The tag state is cleared on two occasions, at the start of a stream and by the general reset,
// and both are checked.
TEST(FlaDocument, ResetClearsTheClassTagState) {
  FlaClassTagState& tags = flaCounters().classTags;
  tags.spriteUses = 3;
  tags.buttonUses = 2;
  tags.emptyFrames = 1;
  tags.emptyFramesStopped = true;
  tags.emptyLayers = 4;
  tags.emptyLayersStopped = true;
  tags.startStream();  // every stream spells its class names out again
  EXPECT_EQ(tags.spriteUses, 0);
  EXPECT_EQ(tags.emptyFrames, 0);
  EXPECT_FALSE(tags.emptyLayersStopped);
  EXPECT_EQ(tags.buttonUses, 0);
  // Made non-zero again because startStream has just cleared it; otherwise the check after the
  // reset would pass without the reset doing anything.
  tags.buttonUses = 2;
  resetFlaCounters();
  EXPECT_EQ(tags.buttonUses, 0);
}

TEST(FlaTimeline, LayersAreNamedByTheirTimelinesOwnCount) {
  // A number far from the timeline's own count makes it plain which of the two a name was taken
  // from.
  flaCounters().layer = 50;
  FlaTimeline timeline(FlaFormat::V7);
  CPicLayer provisional(&timeline, FlaFormat::V7);
  EXPECT_EQ(provisional.name(), "Layer 50");  // the counter's number until a timeline renames it
  CPicLayer* first = timeline.addLayer();
  CPicLayer* second = timeline.addLayer();
  EXPECT_EQ(first->name(), "Layer 1");
  EXPECT_EQ(second->name(), "Layer 2");
  EXPECT_EQ(second->parent(), &timeline);
  EXPECT_EQ(timeline.layerCount(), 2);

  timeline.deleteLayers();
  EXPECT_TRUE(timeline.layers().empty());
  // Deleting the layers does not restart the timeline's count, so the next layer is the third and
  // does not reuse an earlier name.
  EXPECT_EQ(timeline.addLayer()->name(), "Layer 3");
}

// A layer starts without a keyframe: the first and last frame are null and the frame count is 0
// until addFrame is called, so callers have to check before following either pointer.
TEST(CPicLayer, NewLayerDefaults) {
  FlaTimeline timeline(FlaFormat::V5);
  CPicLayer* layer = timeline.addLayer();
  EXPECT_EQ(layer->outlineColor(), packRgba(0, 0, 255, 255));
  EXPECT_EQ(layer->visible(), 1);
  EXPECT_EQ(layer->locked(), 0);
  EXPECT_EQ(layer->spareByte(), 0);
  EXPECT_EQ(layer->spareInt(), 1);
  EXPECT_EQ(layer->layerFlags(), 0);
  EXPECT_EQ(layer->linkedLayer(), nullptr);
  EXPECT_EQ(layer->firstFrame(), nullptr);
  EXPECT_EQ(layer->lastFrame(), nullptr);
  EXPECT_EQ(layer->countFrames(), 0);

  CPicFrame* first = layer->addFrame();
  CPicFrame* last = layer->addFrame();
  EXPECT_EQ(layer->firstFrame(), first);
  EXPECT_EQ(layer->lastFrame(), last);
}

// A layer ran out of frames when a keyframe was asked for more than it holds, or when its
// keyframes together span more than a published timeline counts.
TEST(CPicLayer, CountsFramesAsExtraFramesPlusOneAndSpritesOnAllKeyframes) {
  // One layer is built per row, with one keyframe per entry of the list; the entry is the number
  // of frames after the keyframe's first.
  struct Case {
    std::vector<int64_t> extraFrames;
    int32_t frames;
    bool ranOut;
  };
  // Traced: 0, 4 and 0 extra frames span 1 + 5 + 1 = 7. With 65533 and 0 the sum is 65534 + 1 =
  // 65535, the largest that fits. With 65534 and 0 both keyframes fit, yet the layer reaches 65536
  // and has run out. With 65535 the total is still 65535, but the keyframe itself was cut, and
  // that counts too.
  const Case cases[] = {
      {{0, 4, 0}, 7, false},
      {{0}, 1, false},
      {{9}, 10, false},
      {{65534}, 65535, false},
      {{65533, 0}, 65535, false},
      {{65534, 0}, 65536, true},
      {{65535}, 65535, true},  // cut to what the keyframe holds
      {{65534, 65534}, 131070, true},
  };
  for (const auto& c : cases) {
    FlaTimeline timeline(FlaFormat::V7);
    CPicLayer* layer = timeline.addLayer();
    // A second, short layer follows the tested one, so the timeline's answer is shown to depend on
    // its layers together and not on the last one alone.
    timeline.addLayer()->addFrame();
    for (int64_t extra : c.extraFrames) layer->addFrame()->setDuration(extra);
    EXPECT_EQ(layer->countFrames(), c.frames) << testing::PrintToString(c.extraFrames);
    EXPECT_EQ(layer->framesRanOut(), c.ranOut) << testing::PrintToString(c.extraFrames);
    EXPECT_EQ(timeline.framesRanOut(), c.ranOut) << testing::PrintToString(c.extraFrames);
  }

  // Two sprites on the first keyframe, none on the second and one on the third make 3; the text is
  // not counted.
  FlaTimeline timeline(FlaFormat::V5);
  CPicLayer* layer = timeline.addLayer();
  CPicFrame* first = layer->addFrame();
  first->addSprite();
  first->addSprite();
  first->addText();
  layer->addFrame();
  layer->addFrame()->addSprite();
  EXPECT_EQ(layer->countSprites(), 3);
}

// The record stores the span (extra frames + 1) in 16 bits: a longer one is cut to 65,535
// frames and noted, never wrapped to 0.
TEST(CPicFrame, DurationIsClampedInsteadOfWrapping) {
  // The given value is 64 bits wide so that a span beyond the range of int can be passed without
  // being narrowed first.
  struct Case {
    int64_t given;
    uint16_t extraFrames;
    bool ranOut;
  };
  const Case cases[] = {
      {4, 4, false},          {0, 0, false},
      {-1, 0, false},         {-7, 0, false},
      {INT_MIN, 0, false},    {65534, 65534, false},
      {65535, 65534, true},   {65536, 65534, true},
      {INT_MAX, 65534, true}, {int64_t{1} << 40, 65534, true},
  };
  for (const auto& c : cases) {
    CPicFrame frame(FlaFormat::V5);
    frame.setDuration(c.given);
    EXPECT_EQ(frame.extraFrames(), c.extraFrames) << c.given;
    EXPECT_EQ(frame.frameSpan(), c.extraFrames + 1) << c.given;
    EXPECT_EQ(frame.spanRanOut(), c.ranOut) << c.given;
    // Writes the keyframe and reads the length back from the bytes, since a getter could be right
    // while the record still wrapped. With 65534 extra frames the stored value is 65535, the
    // largest 16 bits can hold.
    FlaArchive archive;
    frame.write(archive);
    EXPECT_EQ(test::storedKeyframeLengths(archive.bytes()), std::vector<uint32_t>{c.extraFrames + 1u})
        << c.given;
  }
  // A span given again replaces the one noted.
  CPicFrame frame(FlaFormat::V7);
  frame.setDuration(70000);
  frame.setDuration(10);
  EXPECT_FALSE(frame.spanRanOut());
}

// The value is negated and then held within -32768 to 32767. So 32768 fits exactly as -32768,
// while -32768 would become 32768 and is cut to 32767. INT_MIN has no positive counterpart in 32
// bits, so a plain int negation would overflow; 32767 is expected there.
TEST(CPicFrame, EaseIsStoredNegatedWithinSixteenBits) {
  struct Case {
    int32_t ease;
    int16_t stored;
  };
  const Case cases[] = {
      {100, -100}, {-50, 50}, {0, 0}, {32768, -32768}, {-32768, 32767}, {INT_MIN, 32767}, {INT_MAX, -32768},
  };
  for (const auto& c : cases) {
    CPicFrame frame(FlaFormat::V7);
    frame.setEase(c.ease);
    EXPECT_EQ(frame.storedEase(), c.stored) << c.ease;
  }
}

TEST(CPicFrame, NewKeyframeDefaultsAndSetters) {
  CPicFrame frame(FlaFormat::V5);
  EXPECT_EQ(frame.extraFrames(), 0);
  EXPECT_EQ(frame.storedEase(), 0);
  EXPECT_EQ(frame.tweenOptions(), 4);
  EXPECT_EQ(frame.motionTween(), 0);
  EXPECT_EQ(frame.rotateDirection(), 0);
  EXPECT_EQ(frame.rotateCount(), 0);
  EXPECT_EQ(frame.tweenKind(), 0);
  EXPECT_TRUE(frame.label().empty());
  EXPECT_TRUE(frame.shape().empty());
  EXPECT_TRUE(frame.script().empty());
  EXPECT_EQ(frame.script().mode(), FlaScript::kTextMode);
  EXPECT_FALSE(frame.hasChildren());

  // The rotate count is held within 0 to 65535. Without the limit, 70000 would wrap to 4464 in 16
  // bits and -1 to 65535.
  frame.setRotateCount(3);
  EXPECT_EQ(frame.rotateCount(), 3);
  frame.setRotateCount(-1);
  EXPECT_EQ(frame.rotateCount(), 0);
  frame.setRotateCount(70000);
  EXPECT_EQ(frame.rotateCount(), 65535);

  // After mode 0 has been set, appending a line leaves the script in text mode, and a single line
  // is kept without a line end.
  frame.setScriptMode(0);
  frame.appendScriptLine("stop();");
  EXPECT_EQ(frame.script().mode(), FlaScript::kTextMode);
  EXPECT_EQ(frame.script().text(), "stop();");
  frame.addButton();
  EXPECT_TRUE(frame.hasChildren());
}

TEST(CPicFrame, SetShapeTakesTheShapeAndNeverLeavesNone) {
  CPicFrame frame(FlaFormat::V7);
  auto shape = std::make_unique<FlaShape>();
  shape->addColorRectangle(0, 0, 10, 10, 0);
  // Taken before the move, which empties the unique_ptr. The equal address afterwards shows that
  // the keyframe took over this very object and made no copy.
  FlaShape* given = shape.get();
  frame.setShape(std::move(shape));
  EXPECT_EQ(&frame.shape(), given);
  // Null is replaced by an empty shape, so the reference returned by shape() can be used without a
  // check.
  frame.setShape(nullptr);
  EXPECT_TRUE(frame.shape().empty());
}

// A reset touches the span and tween values in both formats, and leaves the label and the sprites
// alone. Script and shape are renewed in V7 but kept in V5, so a V5 caller that reuses a keyframe
// still has the old ones.
TEST(CPicFrame, ResetRestoresTheTweenAndOnlyTheNewerFormatRenewsScriptAndShape) {
  for (FlaFormat format : {FlaFormat::V5, FlaFormat::V7}) {
    SCOPED_TRACE(static_cast<int>(format));
    CPicFrame frame(format);
    frame.setDuration(9);
    frame.setEase(100);
    frame.setTweenOptions(CPicFrame::kSpinTweenOptions);
    frame.setMotionTween(1);
    frame.setRotateDirection(2);
    frame.setRotateCount(3);
    frame.setTweenKind(1);
    frame.setLabel("start");
    frame.appendScriptLine("stop();");
    // A circle without a fill still makes the shape non-empty, which the V5 half of the check
    // below relies on.
    frame.shape().addCircle(0, 0, 20, nullptr);
    frame.addSprite();

    frame.reset();
    EXPECT_EQ(frame.extraFrames(), 0);
    EXPECT_EQ(frame.storedEase(), 0);
    EXPECT_EQ(frame.tweenOptions(), CPicFrame::kDefaultTweenOptions);
    EXPECT_EQ(frame.motionTween(), 0);
    EXPECT_EQ(frame.rotateDirection(), 0);
    EXPECT_EQ(frame.rotateCount(), 0);
    EXPECT_EQ(frame.tweenKind(), 0);
    EXPECT_EQ(frame.label(), "start");
    EXPECT_EQ(frame.sprites().size(), 1u);
    const bool renewed = format == FlaFormat::V7;
    EXPECT_EQ(frame.script().empty(), renewed);
    EXPECT_EQ(frame.shape().empty(), renewed);
  }
}

// Symbols are looked up by id, starting at 1 after a reset, and not by position or name. An id
// that is not in the document gives null.
TEST(FlaSymbol, NameAndKindCanBeChanged) {
  resetFlaCounters();
  FlaDocumentV5 document;
  FlaSymbol* symbol = document.addSymbol();
  symbol->setName("Blur_FX0");
  symbol->setSymbolKind(FlaSymbol::kGraphic);
  EXPECT_EQ(symbol->name(), "Blur_FX0");
  EXPECT_EQ(symbol->kind(), 3);
  EXPECT_EQ(document.findSymbol(1), symbol);
  EXPECT_EQ(document.findSymbol(2), nullptr);
}

// Built without a document. The data size is a plain number here: setting it to 1234 needs no
// bytes to be loaded.
TEST(CMediaBits, NewItemDefaultsAndSetters) {
  resetFlaCounters();
  CMediaBits bitmap(FlaFormat::V5);
  EXPECT_EQ(bitmap.kind(), 2);
  EXPECT_EQ(bitmap.quality(), 50);
  EXPECT_EQ(bitmap.flag(), 1);
  EXPECT_EQ(bitmap.dataSize(), 0);
  EXPECT_FALSE(bitmap.holdsResourceData());
  bitmap.setFilePath("/home/user/back.png");
  bitmap.setQuality(80);
  bitmap.setDataSize(1234);
  EXPECT_EQ(bitmap.path(), "/home/user/back.png");
  EXPECT_EQ(bitmap.quality(), 80);
  EXPECT_EQ(bitmap.dataSize(), 1234);
}

// A load clears the path whether it succeeds or not, so an item does not point at a file and hold
// resource bytes at once.
TEST(CMediaBits, LoadResourceCopiesPreparedBytesAndAFailedLoadLeavesNothing) {
  for (const ResourceEntry* row : preparedFlaData()) {
    SCOPED_TRACE(row->id);
    CMediaBits bitmap(FlaFormat::V7);
    bitmap.setFilePath("image.jpg");
    ASSERT_TRUE(bitmap.loadResource(row->id));
    EXPECT_EQ(bitmap.path(), "");
    EXPECT_EQ(bitmap.data(), std::vector<uint8_t>(row->bytes.begin(), row->bytes.end()));
    EXPECT_EQ(bitmap.dataLength(), static_cast<int32_t>(row->bytes.size()));

    // A later failed load leaves neither the path nor the earlier bytes.
    bitmap.setFilePath("image.jpg");
    EXPECT_FALSE(bitmap.loadResource(missingFlaDataId()));
    EXPECT_EQ(bitmap.path(), "");
    EXPECT_EQ(bitmap.dataLength(), 0);
    EXPECT_FALSE(bitmap.holdsResourceData());
  }
  // Tries the failure on a fresh item as well, which also keeps the test useful when there are no
  // prepared rows and the loop does not run.
  CMediaBits bitmap(FlaFormat::V5);
  bitmap.setFilePath("image.jpg");
  EXPECT_FALSE(bitmap.loadResource(missingFlaDataId()));
  EXPECT_EQ(bitmap.path(), "");
  EXPECT_FALSE(bitmap.holdsResourceData());
}

// As with bitmaps, a failed load drops the raw bytes of an earlier one, so a caller that ignores
// the result is left with no stale data.
TEST(FlaShape, LoadResourceReplacesTheListsWithPreparedBytes) {
  for (const ResourceEntry* row : preparedFlaData()) {
    SCOPED_TRACE(row->id);
    FlaShape shape;
    ASSERT_TRUE(shape.loadResource(row->id));
    EXPECT_EQ(shape.rawBytes(), std::vector<uint8_t>(row->bytes.begin(), row->bytes.end()));
    EXPECT_FALSE(shape.loadResource(missingFlaDataId()));
    EXPECT_FALSE(shape.hasRawBytes());
  }
  FlaShape shape;
  EXPECT_FALSE(shape.loadResource(missingFlaDataId()));
  EXPECT_FALSE(shape.hasRawBytes());
}

// No counter is reset beforehand, so the number and names expected here must not depend on what
// earlier tests created.
TEST(CMediaSound, HasItsFixedValues) {
  FlaDocumentV5 document;
  CMediaSound* sound = document.addSound();
  ASSERT_EQ(document.sounds().size(), 1u);
  EXPECT_EQ(sound->mediaNumber(), 1);
  EXPECT_EQ(sound->fileName(), "1_1.wav");
  EXPECT_EQ(sound->path(), ".:1_1.wav");
  EXPECT_EQ(sound->kind(), 0);
  EXPECT_EQ(sound->formatWord1(), 0);
  EXPECT_EQ(sound->formatWord2(), 1);
  EXPECT_EQ(sound->formatWord3(), 7);
  EXPECT_EQ(sound->formatByte(), 1);
}

// Clearing removes the pages too, so the document does not go back to its new state with one empty
// page; getPage(0) then gives null. Pointers obtained before the call must not be used after it.
TEST(FlaDocument, ClearDeletesEverything) {
  FlaDocumentV7 document;
  document.addSymbol()->timeline()->addLayer()->addFrame()->addSprite();
  document.addBitmap();
  document.addSound();
  document.clear();
  EXPECT_TRUE(document.pages().empty());
  EXPECT_TRUE(document.symbols().empty());
  EXPECT_TRUE(document.bitmaps().empty());
  EXPECT_TRUE(document.sounds().empty());
  EXPECT_EQ(document.getPage(0), nullptr);
}
