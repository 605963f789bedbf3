// One item placed into the text sprite and the text symbol: its matrix and alpha in both
// outputs, its FLA layer and restart script, and the frame after its end.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// The item's instance in the layer's last keyframe.
const CPicSprite* flaInstance(const FlaTimeline& timeline) {
  // The checks run in this order because back() on an empty vector is undefined and a layer may
  // have no keyframe. A missing layer, keyframe or sprite gives null, so callers assert on the
  // result before using it.
  if (timeline.layers().empty() || timeline.layers().back()->lastFrame() == nullptr) return nullptr;
  const auto& sprites = timeline.layers().back()->lastFrame()->sprites();
  return sprites.empty() ? nullptr : sprites.front().get();
}

}  // namespace

// Each case goes through both writers: a whole movie is exported and read back, then the same item
// is built straight into a fresh FLA symbol. One table serves both, so the two outputs cannot
// drift apart unnoticed.
TEST(DocumentItemBuild, MatrixCarriesTurnScaleAndAlphaInBothOutputs) {
  struct Case {
    const char* name;
    int32_t rotateType;
    // Angles are in degrees and scales in percent. With kRotateNormal skew0 alone turns both axes;
    // with kRotateSkew skew0 acts on the x pair (scaleX, rotateSkew0) and skew1 on the y pair.
    double skew0, skew1, scaleX, scaleY;
    int32_t alpha;
    bool hasRotate;
    // Matrix terms are 16.16 fixed point, 65536 being 1.0.
    int32_t rotateSkew0, rotateSkew1;
    bool swfHasScale;
    int32_t scaleXFixed, scaleYFixed;
    int32_t alphaMultiplier;  // 0: no colour transform
  };
  // For 30 degrees at 200 by 100 percent, scaleX is cos 30 x 2 x 65536 = 113512 and rotateSkew0 is
  // sin 30 x 2 x 65536 = 65536, while the y terms keep the factor 1. The negative terms are
  // expected one unit nearer zero than the exact product, -32767 for -32768, so a change of
  // rounding shows up here.
  const Case cases[] = {
      {"plain", TextItem::kRotateNormal, 0, 0, 100, 100, 255, false, 0, 0, false, 65536, 65536, 0},
      {"half-transparent", TextItem::kRotateNormal, 0, 0, 100, 100, 128, false, 0, 0, false, 65536, 65536,
       129},
      {"rotate-90", TextItem::kRotateNormal, 90, 0, 100, 100, 255, true, 65536, -65535, true, 0, 0, 0},
      {"skew-0-and-30", TextItem::kRotateSkew, 0, 30, 100, 100, 255, true, 0, -32767, true, 65536, 56756, 0},
      {"skew-without-angles", TextItem::kRotateSkew, 0, 0, 100, 100, 255, false, 0, 0, false, 65536, 65536,
       0},
      {"scaled", TextItem::kRotateNormal, 0, 0, 150, 50, 255, false, 0, 0, true, 98304, 32768, 0},
      // Each rotate-skew term carries its axis's scale, so the item is not sheared.
      {"rotate-90-scaled", TextItem::kRotateNormal, 90, 0, 200, 50, 255, true, 131072, -32767, true, 0, 0, 0},
      {"rotate-30-scaled", TextItem::kRotateNormal, 30, 0, 200, 100, 255, true, 65536, -32767, true, 113512,
       56756, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps the item at index 0, which is where the name FX_0 comes
    // from.
    DocumentExport fixture;
    TextItem& item = fixture.addItem("Mx", 12, 34);
    item.setRotateType(c.rotateType);
    item.setSkew0(c.skew0);
    item.setSkew1(c.skew1);
    item.setScaleX(c.scaleX);
    item.setScaleY(c.scaleY);
    ASSERT_TRUE(item.setAlpha(c.alpha));

    ReadMovie movie(fixture.exportMovie(std::string("matrix-") + c.name));
    const DefineSpriteTag* text = textSprite(movie);
    ASSERT_NE(text, nullptr);
    const ItemPlacement placed = itemPlacement(*text, "FX_0");
    ASSERT_NE(placed.tag, nullptr);
    const SwfMatrix* matrix = placed.tag->matrix();
    ASSERT_NE(matrix, nullptr);
    // Positions are in twips, 20 to the pixel: 12 x 20 = 240 and 34 x 20 = 680. Turning and
    // scaling must leave them alone, so they are not in the table.
    EXPECT_EQ(matrix->translateX, 240);
    EXPECT_EQ(matrix->translateY, 680);
    EXPECT_EQ(matrix->hasRotate, c.hasRotate);
    if (c.hasRotate) {
      EXPECT_EQ(matrix->rotateSkew0, c.rotateSkew0);
      EXPECT_EQ(matrix->rotateSkew1, c.rotateSkew1);
    }
    // Without a change of size the movie leaves the scale out.
    EXPECT_EQ(matrix->hasScale, c.swfHasScale);
    if (c.swfHasScale) {
      EXPECT_EQ(matrix->scaleX, c.scaleXFixed);
      EXPECT_EQ(matrix->scaleY, c.scaleYFixed);
    }
    const SwfColorTransformWithAlpha* fade = placed.tag->colorTransform();
    // Full alpha must leave the transform out altogether, not write one that changes nothing.
    // Alpha 128 gives the multiplier 129 of 256.
    EXPECT_EQ(fade != nullptr, c.alphaMultiplier != 0);
    if (fade != nullptr) {
      EXPECT_EQ(fade->alphaMultiplier, c.alphaMultiplier);
    }

    FlaDocumentV5 document;
    FlaSymbol* symbol = document.addSymbol();
    // The result is the frame after the item's end, and 0 means nothing was placed, so a positive
    // value is needed before looking for the instance.
    ASSERT_GT(fixture.document.buildFlaItem(document, 0, symbol->timeline(), 0), 0);
    const CPicSprite* instance = flaInstance(*symbol->timeline());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->x(), 240);
    EXPECT_EQ(instance->y(), 680);
    const FlaMatrix& fla = instance->matrix();
    EXPECT_EQ(fla.translateX, 240);
    EXPECT_EQ(fla.translateY, 680);
    // No flag guards these terms as in the movie: a case without a turn expects plain zeros here.
    EXPECT_EQ(fla.rotateSkew0, c.rotateSkew0);
    EXPECT_EQ(fla.rotateSkew1, c.rotateSkew1);
    // The authoring document always stores the scale.
    EXPECT_EQ(fla.scaleX, c.scaleXFixed);
    EXPECT_EQ(fla.scaleY, c.scaleYFixed);
    if (c.alphaMultiplier != 0) {
      EXPECT_EQ(instance->colorMode(), CPicSprite::kTransformColorMode);
      EXPECT_EQ(instance->colorTransform().alphaMultiplier, c.alphaMultiplier);
    } else {
      EXPECT_EQ(instance->colorMode(), CPicSprite::kNoColorEffect);
    }
  }
}

// At 12 frames a second, 1000 ms puts the first item at frame 12, behind an empty keyframe that
// fills frames 0 to 11. Its effect lasts 2 frames, so the end is 14, and its keyframe spans 3
// frames: its own and 2 extra.
TEST(DocumentItemBuild, FlaItemHasItsNamedLayerStartSpanAndRestartScript) {
  DocumentExport fixture;
  ASSERT_TRUE(fixture.document.setFps(12.0f));
  TextItem& item = fixture.addItem("Hi", 12, 34);
  ASSERT_TRUE(item.setStartTime(1000));
  ASSERT_TRUE(item.setAlpha(128));
  fixture.addItem("Hi", 0, 0);

  FlaDocumentV7 document;
  document.setFrameRate(12);
  FlaSymbol* symbol = document.addSymbol();
  symbol->setName("text");
  // The effect's length is in frames of the document it last built into.
  EXPECT_EQ(fixture.document.buildFlaItem(document, 0, symbol->timeline(), 0), 12 + 2);
  EXPECT_EQ(item.totalFrames(true), 2);
  // The end belongs to the item, not to a running total: this one starts at 0 and ends at 2
  // although the first ended at 14. With no delay and full alpha it has neither a leading empty
  // keyframe nor a colour line in the dump.
  EXPECT_EQ(fixture.document.buildFlaItem(document, 1, symbol->timeline(), 0), 2);
  // The item is seen as the second symbol made (its effect's), the layer by its index.
  EXPECT_EQ(dumpFlaTimeline(*symbol->timeline(), &document),
            "layer \"FX_0\"\n"
            "  keyframe at frame 0 (12 frames)\n"
            "  keyframe at frame 12 (3 frames)\n"
            "    instance of \"FX_0\" named \"FX_0\" at 12,34\n"
            "      colour mode 3: alpha x129/256\n"
            "    script:\n"
            "      tellTarget( \"FX_0\") {\n"
            "      \\tfxloop = 0;\n"
            "      \\tgotoAndPlay(1);\n"
            "      }\n"
            "layer \"FX_1\"\n"
            "  keyframe at frame 0 (3 frames)\n"
            "    instance of \"FX_1\" named \"FX_1\" at 0,0\n"
            "    script:\n"
            "      tellTarget( \"FX_1\") {\n"
            "      \\tfxloop = 0;\n"
            "      \\tgotoAndPlay(1);\n"
            "      }\n");
}

TEST(DocumentItemBuild, ItemEndsAfterItsLoopPassesAndOnlyVisibleEndsAreStretched) {
  struct Case {
    const char* name;
    int32_t loopMode;
    int32_t loopCount;
    bool endsHidden;
    uint32_t startMs;
    // The effect's length is known only after a build, so a case holds a function of it instead of
    // a number. With a 2-frame effect "loop twice" would give (2 + 1) x 3 = 9.
    int32_t (*length)(int32_t frames);
  };
  // The count of 2 under kLoopNone and kLoopForever shows that it matters only for kLoopTimes. An
  // endless loop is measured as a single pass.
  const Case cases[] = {
      {"no loop", TextItem::kLoopNone, 2, false, 0, [](int32_t f) { return f; }},
      // Each pass lasts one frame more, for the restart; count 2 plays three passes.
      {"loop twice", TextItem::kLoopTimes, 2, false, 1000, [](int32_t f) { return (f + 1) * 3; }},
      {"loop forever", TextItem::kLoopForever, 2, false, 500, [](int32_t f) { return f; }},
      {"ends hidden", TextItem::kLoopNone, 0, true, 1000, [](int32_t f) { return f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setFps(12.0f));
    TextItem& item = fixture.addItem("Loop");
    item.setLoop(c.loopMode);
    item.setLoopCount(c.loopCount);
    ASSERT_TRUE(item.setStartTime(c.startMs));
    ASSERT_NE(item.effect(), nullptr);
    ASSERT_NE(item.effect()->outEffect, nullptr);
    item.effect()->outEffect->hidesAtEnd = c.endsHidden;
    const auto movie = movieAt(12.0f);
    DefineSpriteTag sprite(2);
    uint16_t ids = 2;
    // The counter holds the last depth taken, so starting from 0 the item lands on depth 1, as
    // checked below.
    uint16_t depths = 0;
    const int32_t built = fixture.document.buildSwfItem(*movie, 0, &sprite, 0, ids, depths, true);
    // The effect's length, in frames of the movie it was just built into.
    const int32_t frames = item.totalFrames(true);
    ASSERT_GT(frames, 0);
    // The start times divide evenly at 12 frames a second (500 ms is frame 6, 1000 ms frame 12),
    // so rounding plays no part in this test.
    const int32_t start = static_cast<int32_t>(c.startMs * 12 / 1000);
    const int32_t end = start + c.length(frames);
    EXPECT_EQ(built, end);
    EXPECT_EQ(fixture.document.placedDepths(), std::vector<uint16_t>{1});
    EXPECT_EQ(itemPlacement(sprite, "FX_0").frame, start);

    FlaDocumentV5 document;
    FlaSymbol* symbol = document.addSymbol();
    // The length measured from the movie is used again here, so both outputs must agree on where
    // the item ends.
    EXPECT_EQ(fixture.document.buildFlaItem(document, 0, symbol->timeline(), 0), end);
    const CPicFrame* keyframe = symbol->timeline()->layers().back()->lastFrame();
    ASSERT_NE(keyframe, nullptr);
    EXPECT_EQ(keyframe->extraFrames(), c.length(frames));
    // The map is keyed by the address of the keyframe in the timeline and holds the item's end
    // frame. An item that ends hidden must have no entry.
    const auto& ends = fixture.document.flaEndFrames();
    if (c.endsHidden) {
      EXPECT_TRUE(ends.empty());
    } else {
      ASSERT_EQ(ends.count(keyframe), 1u);
      EXPECT_EQ(ends.at(keyframe), end);
    }
  }
}

// Both builders must return 0 and leave no trace: no frame, layer, depth or recorded end.
TEST(DocumentItemBuild, NothingIsPlacedForAMissingItemOrEffect) {
  struct Case {
    const char* name;
    int32_t index;
    bool withEffect;
  };
  // The fixture holds one item, so index 1 is already past the end. While exportSwf takes -1 for
  // the whole document, here it is simply an index without an item.
  const Case cases[] = {
      {"index below 0", -1, true}, {"index past the end", 1, true}, {"no effect", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentExport fixture;
    TextItem& item = fixture.addItem("None");
    if (!c.withEffect) item.setEffect(nullptr);
    const auto movie = movieAt(12.0f);
    DefineSpriteTag sprite(1);
    uint16_t ids = 1;
    uint16_t depths = 0;
    EXPECT_EQ(fixture.document.buildSwfItem(*movie, c.index, &sprite, 0, ids, depths, true), 0);
    EXPECT_EQ(sprite.frameCount(), 0);
    EXPECT_TRUE(fixture.document.placedDepths().empty());
    // An unused depth must not be counted, or the next item placed would leave a gap.
    EXPECT_EQ(depths, 0);

    FlaDocumentV5 document;
    FlaSymbol* symbol = document.addSymbol();
    EXPECT_EQ(fixture.document.buildFlaItem(document, c.index, symbol->timeline(), 0), 0);
    EXPECT_TRUE(symbol->timeline()->layers().empty());
    EXPECT_TRUE(fixture.document.flaEndFrames().empty());
  }
}
