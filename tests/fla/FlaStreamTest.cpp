/*
 * Compares the bytes the FLA writer produces with layouts spelled out by hand, for the older
 * format (V5) and the newer one (V7). Record tests set up one frame, layer or picture item, write
 * it into an empty FlaArchive and compare the whole record or a part of it. Document tests fill a
 * FlaDocument, let streamOf build its streams and search them for class tags and sequences.
 * Counters are reset before such a document is made, as its streams are looked up by numbered
 * names such as Symbol 1. Colours and bitmap numbers are read back from the objects rather than
 * fixed.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlaTestBytes.h"
#include "fla/CPicBitmap.h"
#include "fla/CPicButton.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/CPicText.h"
#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFileWriter.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "support/TestSupport.h"

using namespace quillora;
using quillora::test::concat;
using quillora::test::countBytes;
using quillora::test::findBytes;
using quillora::test::flaBytes;
using quillora::test::hex;
using quillora::test::wideBytes;

namespace {

// Lowest byte first, each cast keeping the low eight bits: 0x00012345 becomes 45 23 01 00.
std::vector<uint8_t> le32(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 24)};
}

// The streams of the document by name.
std::vector<uint8_t> streamOf(FlaDocument& document, const std::string& name) {
  // The streams are built anew on each call, so two lookups in one test serialise the document
  // twice. The first stream with the name is copied out.
  for (auto& [streamName, bytes] : FlaFileWriter::buildStreams(document, 0)) {
    if (streamName == name) return bytes;
  }
  // A fatal ASSERT needs a void function, so the failure is only recorded. The caller goes on with
  // an empty vector, in which countBytes gives 0 and findBytes gives npos.
  ADD_FAILURE() << "no stream " << name;
  return {};
}

// Six little-endian 32-bit words, 24 bytes in all: 0x00010000, 0, 0, 0x00010000, 0, 0. The sprite,
// text and button layouts share it.
const char* kIdentity = "00 00 01 00 4x00 4x00 00 00 01 00 4x00 4x00";

}  // namespace

// After the leading 01 the class is spelled out: FF FF, the word 01 00, the name length 08 00 for
// the eight letters of CPicPage, then the name. Later tests search for the same pattern, with 0A
// 00 for the ten letters of CPicSprite.
TEST(FlaPageStream, StartsWithThePageTagAndEndsWithTheTimelineTrailer) {
  struct Case {
    FlaFormat format;
    std::string expected;
  };
  // A symbol without layers: the tag and the trailer alone.
  const Case cases[] = {
      {FlaFormat::V5,
       "01 FF FF 01 00 08 00 \"CPicPage\" 01 00 00 00 00 00 00 80 00 00 00 80 03 02 00 00 00 00 00"},
      {FlaFormat::V7,
       "01 FF FF 01 00 08 00 \"CPicPage\" 02 00 00 00 00 00 00 80 00 00 00 80 05 01 00 01 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    resetFlaCounters();
    FlaDocument document(c.format);
    document.addSymbol();
    EXPECT_EQ(hex(streamOf(document, "Symbol 1")), hex(flaBytes(c.expected)));
  }
}

TEST(FlaPageStream, EmptyKeyframeRecord) {
  struct Case {
    FlaFormat format;
    std::string expected;
  };
  // Both formats share these bytes up to the kind byte, 15 or 17. The 16-bit length follows that
  // byte, and FF FF FF 3F FF FF comes 17 bytes after the length starts: 2 + 1 + 1 + 2 + 11.
  // storedKeyframeLengths searches by the same distances, so a change of layout here concerns it
  // too.
  const std::string head = "00 00 00 00 00 80 00 00 00 80 02 00 00 01 11x00 01 9x00 05 8x00 00 00 00 00 00 ";
  // extraFrames 9 is written as 10; motion tween on, options 2, ease 50 stored as -50.
  const std::string timing = " 0A 00 01 02 CE FF 11x00 FF FF FF 3F FF FF ";
  const Case cases[] = {
      {FlaFormat::V5, head + "15" + timing + "00 00 00 00 00 02 00 00 00 00 00 00 00 00 00 15x00 01 7x00"},
      {FlaFormat::V7, head + "17" + timing +
                          "FF FE FF 00 04 00 00 00 01 00 00 00 5D 6E 00 00 00 00 00 00 FF FE FF 00 00 00 00 "
                          "00 00 00 00 00 00 00 10x00 FF FE FF 00 01 7x00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    CPicFrame frame(c.format);
    frame.setDuration(9);
    frame.setMotionTween(1);
    frame.setTweenOptions(CPicFrame::kMotionTweenOptions);
    // As a 16-bit value -50 is FFCE, which appears low byte first as CE FF.
    frame.setEase(50);
    FlaArchive archive;
    const uint32_t count = frame.write(archive);
    // write returns the number of bytes it added, which for an archive that started empty must be
    // the archive's size.
    EXPECT_EQ(count, archive.size());
    EXPECT_EQ(hex(archive.bytes()), hex(flaBytes(c.expected)));
  }
}

// The older format counts a text in one byte and closes the script line with CR LF, so stop();
// counts 7 + 2 = 09. The newer one writes FF FE FF, a count of 16-bit units and the text without a
// line break, so the same script counts 07.
TEST(FlaPageStream, KeyframeWithLabelScriptAndTweenKind) {
  CPicFrame v5(FlaFormat::V5);
  v5.setLabel("go");
  v5.appendScriptLine("stop();");
  v5.setRotateDirection(1);
  v5.setRotateCount(2);
  FlaArchive a5;
  v5.write(a5);
  // The word before the script is 01 00 00 00 here, while the empty keyframe has 02 00 00 00 in
  // that place and no text count after it. Direction 1 follows the text in four bytes, then count
  // 2 in two.
  EXPECT_NE(findBytes(a5.bytes(),
                      flaBytes("FF FF FF 3F FF FF 02 \"go\" 00 00 00 00 01 00 00 00 09 \"stop();\" 0D 0A "
                               "01 00 00 00 02 00 15x00 01 7x00")),
            std::string::npos)
      << hex(a5.bytes());

  CPicFrame v7(FlaFormat::V7);
  v7.setLabel("go");
  v7.appendScriptLine("stop();");
  // Kind 2 appears as 01 in the record's last four bytes, which are zeros in the empty keyframe.
  v7.setTweenKind(2);
  FlaArchive a7;
  v7.write(a7);
  const std::vector<uint8_t> tail =
      concat({flaBytes("FF FE FF 02"), wideBytes("go"),
              flaBytes("04 00 00 00 01 00 00 00 5D 6E 00 00 00 00 00 00 FF FE FF 07"), wideBytes("stop();"),
              flaBytes("00 00 00 00 00 00 00 00 00 00 10x00 FF FE FF 00 01 7x00 01 00 00 00")});
  // Stepping back from end() by more than the size is undefined, so a record that is too short
  // must stop the test first.
  ASSERT_GE(a7.bytes().size(), tail.size());
  EXPECT_EQ(hex({a7.bytes().end() - tail.size(), a7.bytes().end()}), hex(tail));
}

TEST(FlaPageStream, LayerRecords) {
  // Reset once for both rounds, not per format. The outline colour and first-layer flag are
  // therefore taken from the layer, while the name is Layer 1 in both rounds because each has its
  // own timeline.
  resetFlaCounters();
  for (FlaFormat format : {FlaFormat::V5, FlaFormat::V7}) {
    FlaTimeline timeline(format);
    CPicLayer* layer = timeline.addLayer();
    layer->setVisible(0);
    layer->setLocked(1);
    // The value 5 has bits 0 and 2 set. The newer format stores it as 05, the older one has 01 in
    // the same place.
    layer->setLayerFlags(5);
    FlaArchive archive;
    const uint32_t count = layer->write(archive);
    EXPECT_EQ(count, archive.size());
    const std::vector<uint8_t> common =
        concat({flaBytes(std::string("01 01 FF FF FF FF")), le32(layer->outlineColor())});  // hidden, locked
    std::vector<uint8_t> expected;
    if (format == FlaFormat::V5) {
      // Flag bit 2 set: the last three zero bytes are left out.
      expected = concat({flaBytes("00 00 00 00 00 80 00 00 00 80 08 07 \"Layer 1\""),
                         {layer->firstLayerFlag()},
                         common,
                         flaBytes("00 00 00 00 01 00 00 00 01 00 00")});
    } else {
      expected = concat({flaBytes("00 00 00 00 00 80 00 00 00 80 0B FF FE FF 07"),
                         wideBytes("Layer 1"),
                         {layer->firstLayerFlag()},
                         common,
                         flaBytes("00 00 00 00 01 00 00 00 05 00 00 01 01")});
    }
    EXPECT_EQ(hex(archive.bytes()), hex(expected));
  }
}

TEST(FlaPageStream, SpriteRecords) {
  for (FlaFormat format : {FlaFormat::V5, FlaFormat::V7}) {
    CPicSprite sprite(format);
    // The id 2 comes out as 02 00, two bytes after the identity block; the button below, given no
    // id, has 00 00 there.
    sprite.setSymbolId(2);
    sprite.setName("ltr_0");
    FlaArchive archive;
    const uint32_t count = sprite.write(archive);
    EXPECT_EQ(count, archive.size());
    // A sprite record opens with eight zeros, unlike the text, button and bitmap records, which
    // open with 00 00 00 80 twice.
    const std::vector<uint8_t> head =
        concat({flaBytes(std::string("8x00 ") + (format == FlaFormat::V5 ? "08 " : "0E ") + kIdentity +
                         " 00 00 02 00 01 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00"),
                le32(sprite.color())});
    std::vector<uint8_t> expected;
    if (format == FlaFormat::V5) {
      expected =
          concat({head, flaBytes("00 02 00 00 00 00 00 01 00 00 00 00 01 00 00 00 03 00 00 00 00 12x00 "
                                 "05 \"ltr_0\" 01 00 00 00 00")});
    } else {
      expected =
          concat({head,
                  flaBytes("FF FE FF 00 02 00 00 00 00 00 00 08 04 00 00 00 01 00 00 00 DB 0B 00 00 00 00 "
                           "00 00 FF FE FF 00 FF FE FF 05"),
                  wideBytes("ltr_0"),
                  flaBytes("02 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 01 01 00 00 00 FF FE FF "
                           "00")});
    }
    EXPECT_EQ(hex(archive.bytes()), hex(expected));
  }
}

TEST(FlaPageStream, TextRecords) {
  // The word for the kind is stored low byte first, its low byte one above the kind: 0x0C gives
  // 0x210D, written 0D 21, and 0 gives 0x2101, written 01 21.
  struct Case {
    FlaFormat format;
    uint16_t kind;
    std::string kindBytes;
  };
  // Kind 0 is one byte 00 in the older format; the newer one always writes the word.
  const Case cases[] = {
      {FlaFormat::V5, 0, "00"},
      {FlaFormat::V5, 0x0C, "0D 21"},
      {FlaFormat::V7, 0, "01 21"},
  };
  for (const Case& c : cases) {
    CPicText text(c.format);
    text.setFieldKind(c.kind);
    text.setFieldOptions(1);
    text.setText("Hi");
    text.setVariableName("v");
    FlaArchive archive;
    const uint32_t count = text.write(archive);
    EXPECT_EQ(count, archive.size());
    const std::vector<uint8_t> head = concat({flaBytes(
        std::string("00 00 00 80 00 00 00 80 ") + (c.format == FlaFormat::V5 ? "05 " : "0C ") + kIdentity +
        " 00 00 00 00 58 02 00 00 00 00 00 00 58 02 00 00 01 00 " + c.kindBytes + " 00 00 00 00")});
    // Guards the iterator ranges below, which are split at head.size() and would run past the end
    // of a shorter record.
    ASSERT_GE(archive.bytes().size(), head.size());
    EXPECT_EQ(hex({archive.bytes().begin(), archive.bytes().begin() + head.size()}), hex(head));
    if (c.format == FlaFormat::V5) {
      // Both older cases, kind 0 and kind 0x0C, must match this same run, so the variable name is
      // written for either kind.
      const std::vector<uint8_t> run =
          concat({flaBytes("01 \"v\" 00 02 00 05 F0 00 05 \"Arial\""), le32(text.color()),
                  flaBytes("00 00 00 00 00 00 00 00 8x00 00 00 00 \"Hi\" 00 00")});
      EXPECT_EQ(hex({archive.bytes().begin() + head.size(), archive.bytes().end()}), hex(run));
    } else {
      // Kind 0: no variable name and no instance name.
      const std::vector<uint8_t> rest =
          concat({flaBytes("FF FE FF 00 FF FE FF 00 02 00 0A F0 00 05"), wideBytes("Arial"),
                  le32(text.color()), flaBytes("00 00 00 00 00 00 00 00 8x00 8x00"), wideBytes("Hi"),
                  flaBytes("00 00 FF FE FF 00 8x00 FF FE FF 00 FF FE FF 00")});
      EXPECT_EQ(hex({archive.bytes().begin() + head.size(), archive.bytes().end()}), hex(rest));
    }
  }
}

TEST(FlaPageStream, ButtonAndBitmapRecords) {
  CPicButton button(FlaFormat::V5);
  FlaArchive a;
  button.write(a);
  EXPECT_EQ(
      hex(a.bytes()),
      hex(flaBytes(std::string("00 00 00 80 00 00 00 80 08 ") + kIdentity +
                   " 00 00 00 00 01 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 FF FF FF "
                   "FF 00 01 00 00 00 00 00 01 00 00 00 00 01 00 00 00 05 00 00 00 00 02 00 00 00 00")));
  CPicButton scripted(FlaFormat::V7);
  scripted.appendScriptLine("on (release) {");
  scripted.appendScriptLine("}");
  FlaArchive b;
  scripted.write(b);
  // Button scripts keep the one-byte count and plain text in the newer format too. The two lines
  // take 14 + 2 and 1 + 2 bytes, together 19 or hex 13.
  const std::vector<uint8_t> tail = flaBytes("01 00 00 00 13 \"on (release) {\" 0D 0A \"}\" 0D 0A 00");
  EXPECT_EQ(hex({b.bytes().end() - tail.size(), b.bytes().end()}), hex(tail));

  resetFlaCounters();
  for (FlaFormat format : {FlaFormat::V5, FlaFormat::V7}) {
    CPicBitmap bitmap(format);
    FlaArchive archive;
    bitmap.write(archive);
    const std::string number = std::to_string(bitmap.number());
    std::vector<uint8_t> expected =
        format == FlaFormat::V5
            ? flaBytes(
                  "00 00 00 80 00 00 00 80 01 04 00 01 00 00 00 00 00 00 00 00 00 04 00 01 00 E8 03 00 00 "
                  "E8 03 00 00")
            : flaBytes(
                  "00 00 00 80 00 00 00 80 02 00 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 E8 03 00 00 "
                  "E8 03 00 00");
    // The number closes the record as 16 bits, low byte first; the newer format adds one zero byte
    // after it.
    expected.push_back(static_cast<uint8_t>(bitmap.number()));
    expected.push_back(static_cast<uint8_t>(bitmap.number() >> 8));
    if (format == FlaFormat::V7) expected.push_back(0);
    EXPECT_EQ(hex(archive.bytes()), hex(expected));
  }
}

// The expected indexes fit a single count over classes and objects, each class taking a number
// when first spelled out: page 1 and 2, layer class 3, layers 4 and 5, keyframe class 6, the empty
// keyframe 7, the next keyframe 8, sprite class 9, its sprites 10 and 11, text class 12. A short
// tag is that class number with the top bit set, so 9 is stored as 09 80.
TEST(FlaPageStream, ClassIndexesFollowEmptyLayersFramesAndChildCounts) {
  for (FlaFormat format : {FlaFormat::V5, FlaFormat::V7}) {
    resetFlaCounters();
    FlaDocument document(format);
    // A new document already has its first page, whose stream is named Page 1.
    FlaTimeline* timeline = document.getPage(0)->timeline();
    timeline->addLayer();  // no keyframes
    CPicLayer* layer = timeline->addLayer();
    layer->addFrame();  // empty
    for (int k = 0; k < 2; ++k) {
      CPicFrame* frame = layer->addFrame();
      frame->addSprite();
      frame->addSprite();
      frame->addText();
    }
    const std::vector<uint8_t> stream = streamOf(document, "Page 1");
    const bool v7 = format == FlaFormat::V7;
    const std::string sep = v7 ? " 00 00 00" : " 00 00";
    // The text is added last to each keyframe. In the newer format the last child carries 02 where
    // the others carry 00; the older format writes zeros for both.
    const std::string last = v7 ? " 02 00 00" : " 00 00";
    const std::string spriteTrailer = v7 ? " 02" : " 01 00";
    const std::string textTrailer = v7 ? " 01" : " 01 00";
    // The second layer's tag is the short one; its keyframe tags use 5 + 1 empty layer.
    EXPECT_EQ(
        countBytes(stream, flaBytes(v7 ? "03 80 02 00 FF FF 01 00 09 00" : "03 80 10 00 FF FF 01 00 09 00")),
        1u);
    // Three keyframes in all: the first spells out the class, the other two use the short tag.
    EXPECT_EQ(countBytes(stream, flaBytes("06 80 01 00")), 2u);
    // First sprite long, later ones 1 + 1 + 7 = 9; the first text long, the second after
    // two sprites 1 + 1 + 3 + 7 = 12.
    EXPECT_EQ(countBytes(stream, flaBytes("FF FF 01 00 0A 00 \"CPicSprite\"" + spriteTrailer + sep)), 1u);
    EXPECT_EQ(countBytes(stream, flaBytes("09 80" + spriteTrailer + sep)), 3u);
    EXPECT_EQ(countBytes(stream, flaBytes("FF FF 01 00 08 00 \"CPicText\"" + textTrailer + last)), 1u);
    EXPECT_EQ(countBytes(stream, flaBytes("0C 80" + textTrailer + last)), 1u);
  }
}

TEST(FlaPageStream, FirstSpriteThenBackReference) {
  for (FlaFormat format : {FlaFormat::V5, FlaFormat::V7}) {
    resetFlaCounters();
    FlaDocument document(format);
    CPicFrame* frame = document.getPage(0)->timeline()->addLayer()->addFrame();
    CPicSprite* first = frame->addSprite();
    frame->addSprite();
    const std::vector<uint8_t> stream = streamOf(document, "Page 1");
    FlaArchive record;
    // The first sprite is written again on its own, so the search succeeds only if a second write
    // gives the same bytes as the one inside the stream.
    first->write(record);
    const bool v7 = format == FlaFormat::V7;
    // With one layer and one keyframe the sprite class gets number 7, hence 07 80 for the second
    // sprite. The tag must come directly after the first record, so a stray byte between them
    // fails the test.
    const std::vector<uint8_t> expected =
        concat({flaBytes(v7 ? "FF FF 01 00 0A 00 \"CPicSprite\" 02 00 00 00"
                            : "FF FF 01 00 0A 00 \"CPicSprite\" 01 00 00 00"),
                record.bytes(), flaBytes(v7 ? "07 80 02 02 00 00" : "07 80 01 00 00 00")});
    EXPECT_NE(findBytes(stream, expected), std::string::npos) << hex(stream);
  }
}

// Class numbering starts afresh in each stream. If the class table carried over, Symbol 2 would
// hold a short tag and the count there would be 0.
TEST(FlaPageStream, EveryStreamSpellsOutTheButtonClass) {
  resetFlaCounters();
  FlaDocument document(FlaFormat::V5);
  for (int i = 0; i < 2; ++i) document.addSymbol()->timeline()->addLayer()->addFrame()->addButton();
  for (const char* name : {"Symbol 1", "Symbol 2"}) {
    EXPECT_EQ(countBytes(streamOf(document, name), flaBytes("FF FF 01 00 0A 00 \"CPicButton\" 01 00")), 1u)
        << name;
  }
}
