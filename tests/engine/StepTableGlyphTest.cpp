// Step tables played straight onto a letter glyph: holds write no frames' tags, and a
// placement moves the letter at once in a frame of its own, in SWF and in FLA alike.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ItemBuildFixture.h"
#include "engine/StepTable.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Half transparent at the letter's place; held two frames, moved 100 twips right over two,
// put 50 twips down at once and opaque, then moved home in one.
StepPlan holdAndPlacePlan() {
  StepPlan plan;
  plan.start = {0, 0, 1.0, 1.0, 0, 0, 0.5};
  plan.rows = {
      StepRow::hold(2),
      {2, 0, Tween::kMove, {100, 0}},
      StepRow::place({0, 50}),
      {1, 0, Tween::kMove, {0, 0}},
  };
  return plan;
}

TEST(StepTableGlyph, SwfHoldsWriteNothingAndPlacementsMoveAtOnce) {
  DefineSpriteTag sprite(1, 0);
  const int32_t next = StepTable::playSwfGlyph(holdAndPlacePlan(), sprite, 3, 7, 0, 1000, 2000);
  EXPECT_EQ(next, 7);
  std::vector<int> frames;
  std::vector<const PlaceObject2Tag*> places;
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->depth, 3);
    frames.push_back(entry.frame);
    places.push_back(place);
  }
  ASSERT_EQ(frames, (std::vector<int>{0, 3, 4, 5, 6}));
  EXPECT_EQ(places[0]->characterId(), 7);
  ASSERT_NE(places[2]->matrix(), nullptr);
  EXPECT_EQ(places[2]->matrix()->translateX, 1100);
  // The placement: a move to (x, y + 50) that also makes the letter opaque again.
  const PlaceObject2Tag& placed = *places[3];
  EXPECT_TRUE(placed.move);
  ASSERT_NE(placed.matrix(), nullptr);
  EXPECT_EQ(placed.matrix()->translateX, 1000);
  EXPECT_EQ(placed.matrix()->translateY, 2050);
  ASSERT_NE(placed.colorTransform(), nullptr);
  EXPECT_EQ(placed.colorTransform()->alphaMultiplier, 256);
  ASSERT_NE(places[4]->matrix(), nullptr);
  EXPECT_EQ(places[4]->matrix()->translateY, 2000);
}

TEST(StepTableGlyph, FlaHoldsAndPlacementsAreKeyframesThatDoNotTween) {
  FlaDocument document(FlaFormat::V7);
  FlaSymbol* symbol = document.addSymbol();
  ASSERT_NE(symbol, nullptr);
  CPicLayer* layer = symbol->timeline()->addLayer();
  ASSERT_NE(layer, nullptr);
  StepTable::playFlaGlyph(holdAndPlacePlan(), *layer, 9, 0, 1000, 2000, 10);
  const auto& keyframes = layer->frames();
  ASSERT_EQ(keyframes.size(), 5u);
  const std::vector<int32_t> spans = {2, 2, 1, 1};
  const std::vector<int> tweened = {0, 1, 0, 1};
  // Each keyframe shows where its row starts: the placement's keyframe where the letter
  // was before it, the next one where it was put.
  const std::vector<std::pair<int32_t, int32_t>> at = {
      {1000, 2000}, {1000, 2000}, {1100, 2000}, {1000, 2050}};
  for (size_t k = 0; k < spans.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(keyframes[k]->frameSpan(), spans[k]);
    EXPECT_EQ(keyframes[k]->motionTween(), tweened[k]);
    const CPicSprite& instance = *keyframes[k]->sprites().at(0);
    EXPECT_EQ(instance.symbolId(), 9);
    EXPECT_EQ(instance.x(), at[k].first);
    EXPECT_EQ(instance.y(), at[k].second);
  }
  EXPECT_EQ(keyframes[4]->motionTween(), 0);
  EXPECT_EQ(keyframes[4]->sprites().at(0)->y(), 2000);
  EXPECT_EQ(layer->countFrames(), 11);
}

}  // namespace
