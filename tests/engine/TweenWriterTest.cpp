/*
 * Checks the frames a text tween adds to a sprite, and the SWF and FLA matrices built for a
 * letter's position, scale and angles. The tween tests fill a Tween, pass it to
 * TextEffect::writeSwfTween with a depth, a frame cursor, a frame count and an ease, then read the
 * sprite's control tags back as placements paired with frame numbers. The cursor is shared state:
 * the writer advances it, so a later call continues where the earlier one stopped. The matrix
 * tests call the two builders directly and compare 16.16 fixed-point values, where 0x10000 is 1.0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/TextEffect.h"
#include "fla/FlaMatrix.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfMatrix.h"
#include "swf/TagCode.h"

namespace quillora {
namespace {

// The tag is borrowed from the sprite's control tags, so a Placed must not outlive the sprite it
// was taken from.
struct Placed {
  int frame;
  const PlaceObject2Tag* tag;
};

// A placement's frame is the number of ShowFrame tags before it, so frames count from 0. The tag
// code is tested before the static_cast, which does no check of its own.
std::vector<Placed> placements(const DefineSpriteTag& sprite) {
  std::vector<Placed> out;
  int frame = 0;
  for (const auto& tag : sprite.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      ++frame;
    } else if (tag->tagCode() == TagCode::PlaceObject2) {
      out.push_back({frame, static_cast<const PlaceObject2Tag*>(tag.get())});
    }
  }
  return out;
}

// xs holds one expected translateX per written frame, so its length equals count. With two frames
// the first is halfway: 100 x 0.5 x 0.5 = 25 for ease -1, and the mirrored 100 - 25 = 75 for ease
// 1. In thirds, 66.67 is expected as 66, so positions are cut, not rounded.
struct TweenCase {
  const char* name;
  int32_t ease;
  int32_t count;
  std::vector<int32_t> xs;
};

TEST(TweenWriter, MovesFrameByFrameToTheEnd) {
  const TweenCase cases[] = {
      {"linear", 0, 4, {25, 50, 75, 100}},
      {"ease in", -1, 2, {25, 100}},
      {"ease out", 1, 2, {75, 100}},
      {"linear thirds", 0, 3, {33, 66, 100}},  // the last step is the end exactly
      {"one step", -5, 1, {100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DefineSpriteTag sprite(1);
    Tween tween;
    tween.flags = Tween::kMove;
    tween.startY = 40;
    tween.endX = 100;
    tween.endY = 40;
    // The cursor starts ahead of an empty sprite, so two ShowFrame tags have to come before the
    // first placement for it to land on frame 2.
    int32_t cursor = 2;
    TextEffect::writeSwfTween(sprite, tween, 7, cursor, c.count, c.ease);
    EXPECT_EQ(cursor, 2 + c.count);
    const auto placed = placements(sprite);
    // Fatal on a mismatch, because the loop below uses the same index for placed and c.xs.
    ASSERT_EQ(placed.size(), c.xs.size());
    for (size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(placed[i].frame, 2 + static_cast<int>(i));
      const PlaceObject2Tag& tag = *placed[i].tag;
      EXPECT_EQ(tag.depth, 7);
      // Move set without a character changes the object already at that depth instead of placing a
      // new one.
      EXPECT_TRUE(tag.move);
      EXPECT_FALSE(tag.characterSet());
      ASSERT_NE(tag.matrix(), nullptr);
      EXPECT_EQ(tag.matrix()->translateX, c.xs[i]);
      EXPECT_EQ(tag.matrix()->translateY, 40);
      EXPECT_FALSE(tag.matrix()->hasScale);
      EXPECT_FALSE(tag.matrix()->hasRotate);
      EXPECT_EQ(tag.colorTransform(), nullptr);
    }
  }
}

TEST(TweenWriter, NoFramesForACountBelowOne) {
  for (int32_t count : {0, -1, -100}) {
    DefineSpriteTag sprite(1);
    Tween tween;
    tween.flags = Tween::kMove;
    tween.endX = 100;
    int32_t cursor = 3;
    TextEffect::writeSwfTween(sprite, tween, 1, cursor, count, 0);
    // An unchanged cursor and an empty tag list show that not even the ShowFrame tags up to frame
    // 3 are written.
    EXPECT_EQ(cursor, 3);
    EXPECT_TRUE(sprite.controlTags().empty());
    EXPECT_EQ(sprite.frameCount(), 0);
  }
}

TEST(TweenWriter, AlphaAloneCarriesNoMatrix) {
  DefineSpriteTag sprite(1);
  Tween tween;
  tween.flags = Tween::kAlpha;
  // Would show up as a translation if a matrix were written for this tween.
  tween.startX = 500;
  tween.endMultipliers[3] = 0.0;
  int32_t cursor = 0;
  TextEffect::writeSwfTween(sprite, tween, 2, cursor, 2, 0);
  const auto placed = placements(sprite);
  ASSERT_EQ(placed.size(), 2u);
  // Multipliers are 8.8 fixed point with 256 as 1.0. Alpha goes from 1.0 to 0.0 in two steps: 0.5
  // x 256 = 128, then 0. Red is not tweened and stays 256.
  const int32_t alphas[] = {128, 0};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(placed[i].tag->matrix(), nullptr);
    ASSERT_NE(placed[i].tag->colorTransform(), nullptr);
    EXPECT_EQ(placed[i].tag->colorTransform()->alphaMultiplier, alphas[i]);
    EXPECT_EQ(placed[i].tag->colorTransform()->redMultiplier, 256);
  }
}

TEST(TweenWriter, ScaleWithoutMoveStaysAtTheStart) {
  DefineSpriteTag sprite(1);
  Tween tween;
  tween.flags = Tween::kScale;
  tween.startX = 300;
  tween.startY = -60;
  tween.endX = 9999;  // not read without the move flag
  tween.endScaleX = 2.0;
  tween.endScaleY = 0.5;
  int32_t cursor = 0;
  TextEffect::writeSwfTween(sprite, tween, 1, cursor, 2, 0);
  const auto placed = placements(sprite);
  ASSERT_EQ(placed.size(), 2u);
  const SwfMatrix* last = placed[1].tag->matrix();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->hasScale);
  EXPECT_EQ(placed[0].tag->matrix()->scaleX, 0x18000);  // 1.5
  EXPECT_EQ(last->scaleX, 0x20000);
  EXPECT_EQ(last->scaleY, 0x8000);
  // A matrix in a placement replaces the previous one whole, so the start position has to be
  // repeated even though only the scale changes.
  EXPECT_EQ(last->translateX, 300);
  EXPECT_EQ(last->translateY, -60);
  EXPECT_FALSE(last->hasRotate);
}

TEST(TweenWriter, RotationTurnsBothAxesAndAStartAngleIsKept) {
  DefineSpriteTag sprite(1);
  Tween tween;
  tween.flags = Tween::kMove | Tween::kScale | Tween::kRotate;
  tween.endAngle0 = 90.0;
  tween.endAngle1 = 90.0;
  int32_t cursor = 0;
  TextEffect::writeSwfTween(sprite, tween, 1, cursor, 1, 0);
  // A moving letter that started turned by 90 degrees keeps that turn.
  Tween still;
  still.flags = Tween::kMove;
  still.startAngle0 = 90.0;
  still.startAngle1 = 90.0;
  still.endAngle0 = 90.0;
  still.endAngle1 = 90.0;
  TextEffect::writeSwfTween(sprite, still, 1, cursor, 1, 0);
  const auto placed = placements(sprite);
  ASSERT_EQ(placed.size(), 2u);
  for (const auto& p : placed) {
    const SwfMatrix* m = p.tag->matrix();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->hasRotate);
    EXPECT_EQ(m->rotateSkew0, 0x10000);
    EXPECT_EQ(m->rotateSkew1, -0xFFFF);  // -1.0 + 0.5 units, truncated toward zero
  }
  // Both frames are pure rotations: the scales shrink by the cosine, with or without the
  // scale flag.
  for (const auto& p : placed) {
    // The cosine of 90 degrees gives a scale of 0, which differs from 1.0 and so has to be stored.
    // If it were left out, a player would take the scale as 1.0.
    EXPECT_TRUE(p.tag->matrix()->hasScale);
    EXPECT_EQ(p.tag->matrix()->scaleX, 0);
    EXPECT_EQ(p.tag->matrix()->scaleY, 0);
  }
}

TEST(TweenWriter, ATurnWithoutTheScaleFlagKeepsTheLetterSize) {
  DefineSpriteTag sprite(1);
  Tween tween;
  tween.flags = Tween::kMove | Tween::kRotate;
  tween.endAngle0 = 15.0;
  tween.endAngle1 = 15.0;
  int32_t cursor = 0;
  TextEffect::writeSwfTween(sprite, tween, 1, cursor, 1, 0);
  const auto placed = placements(sprite);
  ASSERT_EQ(placed.size(), 1u);
  const SwfMatrix* m = placed[0].tag->matrix();
  ASSERT_NE(m, nullptr);
  // What the FLA keyframe of the same turn holds.
  const auto key = TextEffect::makeFlaMatrix(0, 0, 1.0, 1.0, 15.0, 15.0);
  EXPECT_TRUE(m->hasScale);
  // The scale is the cosine of 15 degrees, about 0.966. Leaving it at 1.0 beside a skew of 0.259
  // would stretch the letter by about 3 percent, since the root of 1 + 0.259 x 0.259 is 1.033.
  EXPECT_EQ(m->scaleX, key->scaleX);
  EXPECT_EQ(m->scaleY, key->scaleY);
  EXPECT_EQ(m->rotateSkew0, key->rotateSkew0);
  EXPECT_EQ(m->rotateSkew1, key->rotateSkew1);
}

TEST(TransformMatrix, SwfMatrixStoresOnlyWhatDiffersFromIdentity) {
  const auto plain = TextEffect::makeSwfMatrix(100, 200, 1.0, 1.0, 0, 0);
  EXPECT_EQ(plain->translateX, 100);
  EXPECT_EQ(plain->translateY, 200);
  EXPECT_FALSE(plain->hasScale);
  EXPECT_FALSE(plain->hasRotate);

  const auto turned = TextEffect::makeSwfMatrix(0, 0, 2.0, 2.0, 90, 90);
  EXPECT_TRUE(turned->hasRotate);
  EXPECT_EQ(turned->rotateSkew0, 0x20000);
  EXPECT_EQ(turned->rotateSkew1, -0x20000 + 1);  // -2.0 + 2^-17 truncated toward zero
  EXPECT_TRUE(turned->hasScale);
  EXPECT_EQ(turned->scaleX, 0);
  EXPECT_EQ(turned->scaleY, 0);

  const auto scaled = TextEffect::makeSwfMatrix(-5, 7, 1.5, 1.0, 0, 0);
  EXPECT_TRUE(scaled->hasScale);
  EXPECT_EQ(scaled->scaleX, 0x18000);
  // One flag covers both scales, so a scaleY of 1.0 is stored as soon as scaleX differs.
  EXPECT_EQ(scaled->scaleY, 0x10000);
  EXPECT_FALSE(scaled->hasRotate);
}

TEST(TransformMatrix, FlaMatrixAlwaysStoresTheScales) {
  const auto plain = TextEffect::makeFlaMatrix(100, 200, 1.0, 1.0, 0, 0);
  EXPECT_EQ(plain->scaleX, 65536);
  EXPECT_EQ(plain->scaleY, 65536);
  EXPECT_EQ(plain->rotateSkew0, 0);
  EXPECT_EQ(plain->rotateSkew1, 0);
  EXPECT_EQ(plain->translateX, 100);
  EXPECT_EQ(plain->translateY, 200);

  // Turning just the first angle shows which fields belong together: it drives scaleX and
  // rotateSkew0, while the second angle, still 0, leaves scaleY at 2.0 and rotateSkew1 at 0.
  const auto skewed = TextEffect::makeFlaMatrix(0, 0, 2.0, 2.0, 90, 0);
  EXPECT_EQ(skewed->rotateSkew0, 0x20000);
  EXPECT_EQ(skewed->rotateSkew1, 0);
  EXPECT_EQ(skewed->scaleX, 0);
  EXPECT_EQ(skewed->scaleY, 0x20000);
}

}  // namespace
}  // namespace quillora
