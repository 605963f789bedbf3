// The entrance "Leapfrog": its clip spins the letter in, loops it round a circle one
// placement per frame and eases it home; its FLA symbol shows the same frames as
// keyframes; its XML keys; and a speed too short for any frame.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ItemClipTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/LeapfrogEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

std::vector<int32_t> turned(int32_t x, int32_t y, double scale, double angle) {
  return matrixFields(*TextEffect::makeSwfMatrix(x, y, scale, scale, angle, angle));
}

// The turn of loop point i of 12.
double turnAt(int i) {
  return 405.0 * (i / 12.0) * (i / 12.0) - 45;
}

// Defaults at 12 fps: F = 12, H = 6, R = 1000 twips. Spin in over frames 1-6, loop points
// 1-12 in frames 7-18, home over 19-24.
TEST(LeapfrogEffect, ClipSpinsInLoopsFrameByFrameAndEasesHome) {
  LeapfrogEffect effect;
  EXPECT_EQ(effect.durationMs(), 2000);
  SmallItem item;
  const fs::path path = scratchFolder() / "leapfrog.swf";
  ASSERT_NE(writeStageMovie(item, effect, path), 0);
  EXPECT_EQ(effect.itemFrames, 24);
  ReadMovie movie(path);
  const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 25);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{24});
  const std::vector<LetterState> states = clipStates(*clip);
  EXPECT_EQ(states[0].alpha, 0);
  EXPECT_EQ(states[6].alpha, 256);
  const std::vector<SwfMatrix> shown = letterMatrices(*clip);
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_EQ(matrixFields(shown[0]), turned(0, 0, 5.0, -165));
  EXPECT_EQ(matrixFields(shown[6]), turned(0, 0, 1.0, -45));
  EXPECT_EQ(matrixFields(shown[7]), turned(1, -43, 1.0, turnAt(1)));
  // Half way round the loop the letter stands above the circle's centre.
  EXPECT_EQ(matrixFields(shown[12]), turned(979, -999, 1.0, turnAt(6)));
  EXPECT_EQ(matrixFields(shown[18]), turned(4, 87, 1.0, 360));
  // Homing moves only: upright after the whole turn, at full size.
  for (int frame = 19; frame <= 24; ++frame) {
    SCOPED_TRACE(frame);
    const std::vector<int32_t> f = matrixFields(shown[frame]);
    EXPECT_EQ(f[2], 0x10000);
    EXPECT_EQ(f[3], 0x10000);
    EXPECT_EQ(f[4], 0);
    EXPECT_EQ(f[5], 0);
  }
  EXPECT_EQ(shown[24].translateX, 0);
  EXPECT_EQ(shown[24].translateY, 0);
  // Ease 50 slows down toward the place: most of the way is covered in the first half.
  EXPECT_LT(std::abs(shown[21].translateY), 87 / 2);
}

TEST(LeapfrogEffect, FlaKeyframesShowTheSameFrames) {
  LeapfrogEffect effect;
  const auto fla = buildSymbol(effect);
  ASSERT_NE(fla->symbol, nullptr);
  EXPECT_EQ(fla->symbol->name(), "Leapfrog_FX0");
  ASSERT_EQ(fla->symbol->timeline()->layers().size(), 1u);
  const CPicLayer& layer = *fla->symbol->timeline()->layers()[0];
  EXPECT_EQ(layer.name(), "Letter");
  EXPECT_EQ(layer.countFrames(), 25);
  const auto& keys = layer.frames();
  ASSERT_EQ(keys.size(), 15u);
  // The spin in: named, five times the size, transparent, eased out.
  EXPECT_EQ(keys[0]->frameSpan(), 6);
  EXPECT_EQ(keys[0]->motionTween(), 1);
  EXPECT_EQ(keys[0]->tweenOptions(), 6);
  EXPECT_EQ(keys[0]->storedEase(), -100);
  const CPicSprite& first = *keys[0]->sprites().at(0);
  EXPECT_EQ(first.name(), "ltr");
  EXPECT_EQ(first.matrix(), *TextEffect::makeFlaMatrix(0, 0, 5.0, 5.0, -165, -165));
  EXPECT_EQ(flaState(first).alpha, 0);
  // Frame 6 shows the end of the spin, then one keyframe per loop point.
  EXPECT_EQ(keys[1]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 0, 1.0, 1.0, -45, -45));
  for (size_t k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(keys[k]->frameSpan(), 1);
    EXPECT_EQ(keys[k]->motionTween(), 0);
  }
  const CPicSprite& point1 = *keys[2]->sprites().at(0);
  EXPECT_EQ(point1.x(), 1);
  EXPECT_EQ(point1.y(), -43);
  EXPECT_EQ(point1.matrix(), *TextEffect::makeFlaMatrix(1, -43, 1.0, 1.0, turnAt(1), turnAt(1)));
  // The last loop point tweens home over H frames with ease 50.
  const CPicFrame& home = *keys[13];
  EXPECT_EQ(home.frameSpan(), 6);
  EXPECT_EQ(home.motionTween(), 1);
  EXPECT_EQ(home.storedEase(), -50);
  EXPECT_EQ(home.sprites().at(0)->x(), 4);
  EXPECT_EQ(home.sprites().at(0)->y(), 87);
  const CPicFrame& stop = *keys[14];
  EXPECT_EQ(stop.frameSpan(), 1);
  EXPECT_EQ(stop.script().lines(), std::vector<std::string>{"stop();"});
  EXPECT_EQ(stop.sprites().at(0)->matrix(), FlaMatrix{});
}

// A speed too short for a frame: no loop, and the one frame shows the letter upright at
// rest rather than leaning from the spin it never played.
TEST(LeapfrogEffect, NoFramesEndUprightAtRest) {
  LeapfrogEffect effect;
  effect.speedMs = 10;
  SmallItem item;
  const fs::path path = scratchFolder() / "leapfrog_short.swf";
  ASSERT_NE(writeStageMovie(item, effect, path), 0);
  ReadMovie movie(path);
  const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 1);
  EXPECT_EQ(matrixFields(letterMatrices(*clip).at(0)), turned(0, 0, 1.0, 0));
  EXPECT_EQ(clipStates(*clip).at(0).alpha, 256);
}

TEST(LeapfrogEffect, XmlWritesSpeedAndRadiusAndReadsThemBack) {
  BuiltRegistry registry;
  LeapfrogEffect effect;
  const fs::path path = scratchFolder() / "leapfrog.fx";
  EXPECT_EQ(writeElement(effect, path),
            "<text_fx name=\"Leapfrog\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
            "apply_delay=\"400\" display=\"left_to_right\" speed=\"1000\" radius=\"50\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");
  effect.speedMs = 750;
  effect.distance = 30;
  writeElement(effect, path);
  auto* loaded =
      dynamic_cast<LeapfrogEffect*>(EffectRegistry::instance().loadEffectFile(PathString(path.string())));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->speedMs, 750);
  EXPECT_EQ(loaded->distance, 30);
}

}  // namespace

namespace {

// The longest speed: the loop is cut to what a sprite holds and the clip still stops.
TEST(LeapfrogEffect, LongestSpeedStopsWithinTheSprite) {
  LeapfrogEffect effect;
  effect.speedMs = 2147483647;
  SmallItem item;
  const fs::path path = scratchFolder() / "leapfrog_longest.swf";
  ASSERT_NE(writeStageMovie(item, effect, path), 0);
  ReadMovie movie(path);
  const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(stopFrames(*clip), std::vector<int>{65534});
}

}  // namespace
