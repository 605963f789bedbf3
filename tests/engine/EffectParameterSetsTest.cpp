// The timing of the swaying letter-tween effects.
#include <gtest/gtest.h>

#include <limits>

#include "engine/EffectCommon.h"
#include "support/TestSupport.h"
#include "swf/SwfFileWriter.h"

namespace quillora {
namespace {

constexpr int32_t kParameterMax = std::numeric_limits<int32_t>::max();

TEST(EffectParameterSets, SwayLastsFourSpeedsPerSwing) {
  SwfFileWriter movie;
  movie.setHeader(400 * 20, 120 * 20, 12, 6);
  TextEffect effect;
  effect.swfTarget = &movie;
  // 500 ms is 6 frames at 12 fps; the frames are counted before the product is taken.
  EXPECT_EQ(EffectCommon::durationFramesSway(effect, 500, 2), 48);
  EXPECT_EQ(EffectCommon::durationFramesSway(effect, 125, 3), 24);
  EXPECT_EQ(EffectCommon::durationMsSway(500, 2), 4000);
  EXPECT_EQ(EffectCommon::durationMsSway(125, 3), 1500);
  EXPECT_EQ(EffectCommon::durationMsSway(kParameterMax, 2), kParameterMax);
  EXPECT_EQ(EffectCommon::durationFramesSway(effect, 500, 0), 0);
}

}  // namespace
}  // namespace quillora
