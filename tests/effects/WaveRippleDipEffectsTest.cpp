// The wave entrances (Alpha Wave, Fly In Wave, Wave), Ripple, Diamond Twist and Double
// Dip: their effect clips in SWF and FLA, the paths they walk, speeds too short for a
// frame, their XML and the values a file may hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/ItemClipTestSupport.h"
#include "effects/exit_entrance/AlphaWaveEffect.h"
#include "effects/exit_entrance/DiamondTwistEffect.h"
#include "effects/exit_entrance/DoubleDipEffect.h"
#include "effects/exit_entrance/FlyInWaveEffect.h"
#include "effects/exit_entrance/RippleEffect.h"
#include "effects/exit_entrance/WaveEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionPush.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The effect's clip in a movie of the small item, kept under a name of these tests.
std::unique_ptr<BuiltClip> waveClip(TextEffect& effect, const std::string& name) {
  return buildClip(effect, "WaveDip_" + safeName(name));
}

// A state as the tests give it: twips, scales, angles and alpha 0..256.
struct Expected {
  int32_t x = 0;
  int32_t y = 0;
  double sx = 1.0;
  double sy = 1.0;
  double a0 = 0;
  double a1 = 0;
  int alpha = 256;
};

void expectPose(const DepthPose& pose, const Expected& e) {
  const auto m = TextEffect::makeSwfMatrix(e.x, e.y, e.sx, e.sy, e.a0, e.a1);
  EXPECT_EQ(pose.matrix.translateX, m->translateX);
  EXPECT_EQ(pose.matrix.translateY, m->translateY);
  EXPECT_EQ(pose.matrix.hasScale ? pose.matrix.scaleX : 0x10000, m->hasScale ? m->scaleX : 0x10000);
  EXPECT_EQ(pose.matrix.hasScale ? pose.matrix.scaleY : 0x10000, m->hasScale ? m->scaleY : 0x10000);
  EXPECT_EQ(pose.matrix.rotateSkew0, m->rotateSkew0);
  EXPECT_EQ(pose.matrix.rotateSkew1, m->rotateSkew1);
  EXPECT_EQ(pose.alpha, e.alpha);
}

void expectFlaPose(const CPicSprite& instance, const Expected& e) {
  const auto m = TextEffect::makeFlaMatrix(e.x, e.y, e.sx, e.sy, e.a0, e.a1);
  EXPECT_EQ(instance.matrix().translateX, m->translateX);
  EXPECT_EQ(instance.matrix().translateY, m->translateY);
  EXPECT_EQ(instance.matrix().scaleX, m->scaleX);
  EXPECT_EQ(instance.matrix().scaleY, m->scaleY);
  EXPECT_EQ(instance.matrix().rotateSkew0, m->rotateSkew0);
  EXPECT_EQ(instance.matrix().rotateSkew1, m->rotateSkew1);
  const int alpha = instance.colorMode() == CPicSprite::kNoColorEffect
                        ? 256
                        : static_cast<int>(instance.colorTransform().alphaMultiplier);
  EXPECT_EQ(alpha, e.alpha);
}

// One row per effect at its defaults, 12 fps: the clip's frames and stops, the lengths,
// the symbol and the spans of its layer "Letter".
struct ClipCase {
  const char* name;
  int clipFrames;
  std::vector<int> stops;
  int32_t durationFrames;
  int32_t durationMs;
  const char* symbol;
  std::vector<int32_t> letterSpans;
  // An empty layer of the default name comes before "Letter".
  bool emptyLayerFirst;
  std::vector<std::string> lastScript;
};

TEST(WaveRippleDipEffects, EffectClipsHaveTheirFramesStopsAndKeyframes) {
  const std::vector<std::string> stop = {"stop();"};
  const ClipCase cases[] = {
      // The wave loops: no stop, no script.
      {"Alpha Wave", 13, {}, 12, 1000, "AlphaWave_FX0", {6, 6, 1}, false, {}},
      {"Fly In Wave", 35, {34}, 34, 3000, "FlyInWave_FX0", {4, 3, 9, 6, 8, 4, 1}, true, stop},
      {"Wave", 12, {11}, 12, 1000, "Wave_FX0", std::vector<int32_t>(12, 1), true, stop},
      {"Ripple", 25, {24}, 24, 2000, "Ripple_FX0", {6, 6, 6, 6, 1}, false, stop},
      {"Diamond Twist", 62, {61}, 61, 5000, "Diamond_FX0", {12, 12, 12, 12, 12, 1, 1}, false, stop},
      {"Double Dip", 51, {50}, 50, 4000, "DoubleDip_FX0", {10, 10, 10, 10, 10, 1}, false, stop},
  };
  BuiltRegistry registry;
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(c.name);
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(prototype->usesLetterClip);
    auto effect = prototype->clone();
    const auto swf = waveClip(*effect, c.name);
    ASSERT_NE(swf->clip, nullptr);
    EXPECT_EQ(swf->clip->frameCount(), c.clipFrames);
    EXPECT_EQ(stopFrames(*swf->clip), c.stops);
    EXPECT_EQ(effect->durationFrames(), c.durationFrames);
    EXPECT_EQ(effect->durationMs(), c.durationMs);
    bool named = false;
    for (const FrameTag& entry : framedTags(*swf->clip))
      if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && place->name == "ltr")
        named =
            named || (entry.frame == 0 && place->depth == 1 && place->characterId() == effect->letterClipId);
    EXPECT_TRUE(named);

    const auto fla = buildSymbol(*effect);
    ASSERT_NE(fla->symbol, nullptr);
    EXPECT_EQ(fla->symbol->name(), c.symbol);
    const CPicLayer* letter = fla->layer("Letter");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(fla->layers().front()->frames().empty(), c.emptyLayerFirst);
    EXPECT_EQ(frameSpans(*letter), c.letterSpans);
    EXPECT_EQ(letter->frames().front()->sprites().at(0)->name(), "ltr");
    EXPECT_EQ(letter->frames().back()->script().lines(), c.lastScript);
  }
}

// The states the letter passes through, SWF frame by frame, at the defaults and 20 points.
TEST(WaveRippleDipEffects, LettersWalkTheirPaths) {
  struct PathCase {
    const char* name;
    int frame;
    Expected pose;
  };
  const PathCase cases[] = {
      // Half a font size (200 twips) left, tall and faint after six frames; flat at the end.
      {"Alpha Wave", 0, {0, 0, 2.0, 0.5}},
      {"Alpha Wave", 6, {-200, 0, 1.5, 3.5, 0, 0, 26}},
      {"Alpha Wave", 12, {0, 0, 2.0, 0.25}},
      {"Fly In Wave", 0, {-2400, -480, 15.0, 15.0, 13, 13, 0}},
      {"Fly In Wave", 4, {-1000, -280, 10.0, 10.0, -5.5, -5.5, 179}},
      {"Fly In Wave", 7, {660, -300, 4.0, 4.0, -23, -23, 205}},
      {"Fly In Wave", 16, {0, 0, 0.01, 0.01, 0, 0, 0}},
      // Six frames without a tag: still a speck.
      {"Fly In Wave", 22, {0, 0, 0.01, 0.01, 0, 0, 0}},
      {"Fly In Wave", 30, {0, 0, 2.5, 2.5}},
      {"Fly In Wave", 34, {}},
      {"Wave", 0, {-1200, 0, 1, 1, 0, 0}},
      {"Wave", 1, {-1140, -120, 1, 1, 16.8, 16.8}},
      {"Wave", 6, {-560, -340, 1, 1, -3, -3}},
      {"Wave", 10, {-100, -120, 1, 1, -16.1, -16.1}},
      {"Wave", 11, {}},
      // Four legs of six frames, 50 pixels each, the peaks 50 pixels up and down.
      {"Ripple", 0, {-4000, 0}},
      {"Ripple", 6, {-3000, -1000, 10.0, 1.0, 0, 0, 102}},
      {"Ripple", 12, {-2000, 0}},
      {"Ripple", 18, {-1000, 1000, 10.0, 1.0, 0, 0, 102}},
      {"Ripple", 24, {}},
      // Corners one font size (400 twips) away, flipped across their axes.
      {"Diamond Twist", 0, {0, -400}},
      {"Diamond Twist", 12, {400, 0, 1, 1, 180, 0}},
      {"Diamond Twist", 24, {0, 400, 1, 1, 180, 180}},
      {"Diamond Twist", 36, {-400, 0, 1, 1, 0, 180}},
      {"Diamond Twist", 48, {0, -400}},
      {"Diamond Twist", 61, {}},
      {"Double Dip", 0, {0, 0, 1, 1, 0, 0, 128}},
      {"Double Dip", 10, {0, 0, 3, 3}},
      {"Double Dip", 20, {0, 0, 0.5, 0.5, 180, 180}},
      {"Double Dip", 30, {0, 0, 3, 3, 180, 180}},
      {"Double Dip", 40, {0, 0, 0.5, 0.5}},
      {"Double Dip", 50, {}},
  };
  BuiltRegistry registry;
  std::string built;
  std::unique_ptr<TextEffect> effect;
  std::unique_ptr<BuiltClip> swf;
  for (const PathCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " frame " + std::to_string(c.frame));
    if (built != c.name) {
      effect = EffectRegistry::instance().findEntrance(c.name)->clone();
      swf.reset();
      swf = waveClip(*effect, std::string("path_") + c.name);
      built = c.name;
    }
    ASSERT_NE(swf->clip, nullptr);
    expectPose(depthPoseAt(*swf->clip, c.frame), c.pose);
  }
}

// Double Dip's second dip starts from -180: the turn goes on the same way round instead of
// turning back.
TEST(WaveRippleDipEffects, DoubleDipTurnsOnTheSameWayRound) {
  DoubleDipEffect dip;
  const auto swf = waveClip(dip, "dip_turn");
  ASSERT_NE(swf->clip, nullptr);
  // Halfway through the second dip the angles are -90: rotate-skew 0 = -scale.
  const DepthPose halfway = depthPoseAt(*swf->clip, 35);
  const double scale = 3.0 + (0.5 - 3.0) * 0.5;
  EXPECT_EQ(halfway.matrix.rotateSkew0, TextEffect::makeSwfMatrix(0, 0, scale, scale, -90, -90)->rotateSkew0);
  EXPECT_LT(halfway.matrix.rotateSkew0, 0);
  // Halfway through the first dip the angles are 90.
  EXPECT_GT(depthPoseAt(*swf->clip, 15).matrix.rotateSkew0, 0);
}

// The FLA keyframes: their poses, tweens and names where the SWF steps do not show them.
TEST(WaveRippleDipEffects, FlaKeyframesShowTheirPoints) {
  {
    DoubleDipEffect dip;
    const auto fla = buildSymbol(dip);
    const CPicLayer* letter = fla->layer("Letter");
    ASSERT_NE(letter, nullptr);
    const auto& frames = letter->frames();
    ASSERT_EQ(frames.size(), 6u);
    const uint8_t options[] = {2, 6, 2, 6, 2};
    const uint8_t directions[] = {0, 1, 0, 1, 0};
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(frames[i]->motionTween(), 1);
      EXPECT_EQ(frames[i]->tweenOptions(), options[i]);
      EXPECT_EQ(frames[i]->rotateDirection(), directions[i]);
    }
    EXPECT_EQ(frames[5]->motionTween(), 0);
    // Half there through an alpha colour effect; the others carry the matrices of the path.
    EXPECT_EQ(frames[0]->sprites().at(0)->colorMode(), CPicSprite::kAlphaColorMode);
    expectFlaPose(*frames[0]->sprites().at(0), {0, 0, 1, 1, 0, 0, 128});
    expectFlaPose(*frames[1]->sprites().at(0), {0, 0, 3, 3});
    expectFlaPose(*frames[2]->sprites().at(0), {0, 0, 0.5, 0.5, 180, 180});
    expectFlaPose(*frames[3]->sprites().at(0), {0, 0, 3, 3, 180, 180});
    expectFlaPose(*frames[4]->sprites().at(0), {0, 0, 0.5, 0.5});
    expectFlaPose(*frames[5]->sprites().at(0), {});
  }
  {
    // The speck fades in over the six frames the SWF side holds.
    FlyInWaveEffect fly;
    const auto fla = buildSymbol(fly);
    const CPicLayer* letter = fla->layer("Letter");
    ASSERT_NE(letter, nullptr);
    const auto& frames = letter->frames();
    ASSERT_EQ(frames.size(), 7u);
    const uint8_t options[] = {6, 6, 6, 2, 2, 2};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(frames[i]->tweenOptions(), options[i]);
    expectFlaPose(*frames[0]->sprites().at(0), {-2400, -480, 15, 15, 13, 13, 0});
    expectFlaPose(*frames[2]->sprites().at(0), {660, -300, 4, 4, -23, -23, 205});
    expectFlaPose(*frames[3]->sprites().at(0), {0, 0, 0.01, 0.01, 0, 0, 0});
    expectFlaPose(*frames[4]->sprites().at(0), {0, 0, 0.01, 0.01});
    expectFlaPose(*frames[5]->sprites().at(0), {0, 0, 2.5, 2.5});
  }
  {
    // Twelve still keyframes, every instance "ltr" but the last at rest.
    WaveEffect wave;
    const auto fla = buildSymbol(wave);
    const CPicLayer* letter = fla->layer("Letter");
    ASSERT_NE(letter, nullptr);
    const auto& frames = letter->frames();
    ASSERT_EQ(frames.size(), 12u);
    for (size_t i = 0; i < 11; ++i) {
      EXPECT_EQ(frames[i]->motionTween(), 0);
      EXPECT_EQ(frames[i]->sprites().at(0)->name(), "ltr");
    }
    expectFlaPose(*frames[3]->sprites().at(0), {-920, -280, 1, 1, 14.6, 14.6});
    expectFlaPose(*frames[11]->sprites().at(0), {});
  }
  {
    // The shadow's layer: one keyframe up to the frame the letter has landed in.
    DiamondTwistEffect diamond;
    const auto fla = buildSymbol(diamond);
    ASSERT_EQ(fla->layers().size(), 2u);
    const auto& letter = fla->layers()[0]->frames();
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(letter[i]->tweenOptions(), 4);
    expectFlaPose(*letter[1]->sprites().at(0), {400, 0, 1, 1, 180, 0});
    const auto& shadow = fla->layers()[1]->frames();
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0]->frameSpan(), 61);
    EXPECT_EQ(shadow[0]->sprites().at(0)->name(), "shadowltr");
    expectFlaPose(*shadow[0]->sprites().at(0), {0, 0, 1, 1, 0, 0, 128});
    EXPECT_EQ(shadow[0]->script().lines(),
              std::vector<std::string>{"shadowltr.dummyletter = ltr.dummyletter;"});
  }
}

// Diamond Twist's shadow takes the letter over in frame 0 and goes in the stop frame.
TEST(WaveRippleDipEffects, DiamondShadowShowsTheLetterUntilItLands) {
  DiamondTwistEffect diamond;
  const auto swf = waveClip(diamond, "diamond_shadow");
  ASSERT_NE(swf->clip, nullptr);
  bool placed = false;
  bool told = false;
  int removed = -1;
  for (const FrameTag& entry : framedTags(*swf->clip)) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
        place && place->depth == 2 && !place->move) {
      placed = entry.frame == 0 && place->name == "shadowltr";
    }
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag); script && entry.frame == 0)
      for (const auto& action : script->actions())
        if (const auto* push = dynamic_cast<const ActionPush*>(action.get()))
          told = told || (!push->entries.empty() && push->entries[0].text == "shadowltr:dummyletter" &&
                          push->entries.size() == 2 && push->entries[1].text == "ltr:dummyletter");
    if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag); remove && remove->depth == 2)
      removed = entry.frame;
  }
  EXPECT_TRUE(placed);
  EXPECT_TRUE(told);
  EXPECT_EQ(removed, 61);
  EXPECT_EQ(depthPoseAt(*swf->clip, 0, 2).alpha, 128);
}

// Speeds too short for a frame: the clip is over at once, the letter at rest in frame 0
// with the stop; odd lengths split as the halves and quarters say.
TEST(WaveRippleDipEffects, ShortAndOddSpeeds) {
  {
    // 13 frames: legs of 6 and 7.
    AlphaWaveEffect wave;
    wave.speedMs = 1084;
    const auto swf = waveClip(wave, "alpha_odd");
    ASSERT_NE(swf->clip, nullptr);
    EXPECT_EQ(swf->clip->frameCount(), 14);
    expectPose(depthPoseAt(*swf->clip, 6), {-200, 0, 1.5, 3.5, 0, 0, 26});
    const auto fla = buildSymbol(wave);
    EXPECT_EQ(frameSpans(*fla->layer("Letter")), (std::vector<int32_t>{6, 7, 1}));
  }
  struct Case {
    const char* label;
    std::unique_ptr<TextEffect> effect;
  };
  std::vector<Case> cases;
  auto ripple = std::make_unique<RippleEffect>();
  ripple->speedMs = 200;  // 2 frames: quarters of none
  cases.push_back({"ripple", std::move(ripple)});
  auto dip = std::make_unique<DoubleDipEffect>();
  dip->speedMs = 0;
  cases.push_back({"dip", std::move(dip)});
  auto diamond = std::make_unique<DiamondTwistEffect>();
  diamond->speedMs = 0;
  cases.push_back({"diamond", std::move(diamond)});
  for (Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto swf = waveClip(*c.effect, std::string("short_") + c.label);
    ASSERT_NE(swf->clip, nullptr);
    const bool diamondCase = std::string(c.label) == "diamond";
    // Diamond Twist stops in the frame after its (empty) legs, where the shadow goes.
    EXPECT_EQ(stopFrames(*swf->clip), std::vector<int>{diamondCase ? 1 : 0});
    expectPose(depthPoseAt(*swf->clip, 0), {});
    // No keyframe of no frames; the first one made is still "ltr" and the last stops.
    const auto fla = buildSymbol(*c.effect);
    const CPicLayer* letter = fla->layer("Letter");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->frames().front()->sprites().at(0)->name(), "ltr");
    EXPECT_EQ(letter->frames().back()->script().lines(), std::vector<std::string>{"stop();"});
    for (const auto& frame : letter->frames()) EXPECT_GE(frame->frameSpan(), 1);
  }
}

// Negative distances mirror Ripple's path: in from the right, falling first.
TEST(WaveRippleDipEffects, RippleNegativeDistancesMirrorThePath) {
  RippleEffect ripple;
  ripple.distance = -50;
  ripple.verticalDistance = -30;
  const auto swf = waveClip(ripple, "ripple_mirrored");
  ASSERT_NE(swf->clip, nullptr);
  expectPose(depthPoseAt(*swf->clip, 0), {4000, 0});
  expectPose(depthPoseAt(*swf->clip, 6), {3000, 600, 10.0, 1.0, 0, 0, 102});
  expectPose(depthPoseAt(*swf->clip, 24), {});
}

void readInto(TextEffect& effect, const std::string& attributes) {
  const fs::path file = scratchFolder() / "wave_read.fx";
  std::ofstream(file, std::ios::binary)
      << "<xml version=\"1.0\">\n<text_fx name=\"x\" " << attributes << " >\n</text_fx>\n</xml>\n";
  XmlReader reader;
  XmlNode element = firstTextFxElement(reader, file);
  XmlNode read;
  ASSERT_TRUE(element.getAttributes(read));
  ASSERT_TRUE(effect.readXml(element, read));
}

TEST(WaveRippleDipEffects, ParametersWriteInOrderAndReadBack) {
  BuiltRegistry registry;
  struct Case {
    const char* name;
    // What follows the generic attributes, up to the element's end.
    const char* written;
  };
  const Case cases[] = {
      {"Alpha Wave", "display=\"left_to_right\" speed=\"1000\""},
      {"Fly In Wave", "display=\"left_to_right\" fade_speed=\"1000\""},
      {"Wave", "display=\"left_to_right\""},
      {"Ripple", "display=\"left_to_right\" speed=\"2000\" hdist=\"50\" vdist=\"50\""},
      {"Diamond Twist", "display=\"left_to_right\" speed=\"1000\""},
      {"Double Dip", "display=\"left_to_right\" speed=\"800\" scale_factor=\"3\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto effect = EffectRegistry::instance().findEntrance(c.name)->clone();
    const std::string text = writeElement(*effect, scratchFolder() / "wave_xml.fx");
    // The effect's own attributes follow the generic ones, and nothing after them.
    const size_t at = text.find("display=");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string own = text.substr(at, text.find('>', at) - at);
    const std::string written = c.written;
    EXPECT_EQ(own.substr(0, written.size()), written) << text;
    EXPECT_EQ(std::count(own.begin(), own.end(), '='), std::count(written.begin(), written.end(), '='))
        << text;
  }
  {
    RippleEffect ripple;
    readInto(ripple, "speed=\"1500\" hdist=\"-20\" vdist=\"35\"");
    EXPECT_EQ(ripple.speedMs, 1500);
    EXPECT_EQ(ripple.distance, -20);
    EXPECT_EQ(ripple.verticalDistance, 35);
    // Distances whose four legs in twips would leave 32 bits are kept; a build holds them to
    // the largest that fit.
    readInto(ripple, "hdist=\"2000000000\" vdist=\"-2000000000\"");
    EXPECT_EQ(ripple.distance, 2000000000);
    EXPECT_EQ(ripple.verticalDistance, -2000000000);
    const HeldParameters held(&ripple);
    EXPECT_EQ(ripple.distance, RippleEffect::kMaxOffset);
    EXPECT_EQ(ripple.verticalDistance, -RippleEffect::kMaxOffset);
  }
  {
    FlyInWaveEffect fly;
    readInto(fly, "speed=\"400\" fade_speed=\"2500\"");
    EXPECT_EQ(fly.speedMs, 2500);
  }
  {
    DoubleDipEffect dip;
    readInto(dip, "speed=\"1200\" scale_factor=\"2.5\"");
    EXPECT_EQ(dip.speedMs, 1200);
    EXPECT_EQ(dip.scale_factor, 2.5);
    EXPECT_NE(writeElement(dip, scratchFolder() / "dip_xml.fx").find("scale_factor=\"2.5\""),
              std::string::npos);
    // Six significant digits, as a stream writes them.
    dip.scale_factor = 1.23456789;
    EXPECT_NE(writeElement(dip, scratchFolder() / "dip_xml.fx").find("scale_factor=\"1.23457\""),
              std::string::npos);
    // What is not a finite number keeps the scale; the rest is kept, and a build holds it to
    // the edit's range.
    dip.scale_factor = 2.5;
    for (const char* bad : {"nan", "inf", "-inf"}) {
      readInto(dip, std::string("scale_factor=\"") + bad + "\"");
      EXPECT_EQ(dip.scale_factor, 2.5) << bad;
    }
    readInto(dip, "scale_factor=\"-4\"");
    EXPECT_EQ(dip.scale_factor, -4.0);
    EXPECT_EQ(heldForBuild(dip, dip.scale_factor), 0.0);
    readInto(dip, "scale_factor=\"1e300\"");
    EXPECT_EQ(dip.scale_factor, 1e300);
    EXPECT_EQ(heldForBuild(dip, dip.scale_factor), StepTableEffect::kMaxScale);
  }
}

// Clones carry the parameters; the fixed lengths ignore the speed.
TEST(WaveRippleDipEffects, ClonesCarryParametersAndFixedLengthsIgnoreTheSpeed) {
  RippleEffect ripple;
  ripple.speedMs = 1234;
  ripple.distance = -7;
  ripple.verticalDistance = 9;
  auto copy = ripple.clone();
  const auto& rippleCopy = dynamic_cast<const RippleEffect&>(*copy);
  EXPECT_EQ(rippleCopy.speedMs, 1234);
  EXPECT_EQ(rippleCopy.distance, -7);
  EXPECT_EQ(rippleCopy.verticalDistance, 9);

  DoubleDipEffect dip;
  dip.scale_factor = 4.5;
  EXPECT_EQ(dynamic_cast<const DoubleDipEffect&>(*dip.clone()).scale_factor, 4.5);

  FlyInWaveEffect fly;
  fly.speedMs = 50;
  const auto swf = waveClip(fly, "fly_fast");
  ASSERT_NE(swf->clip, nullptr);
  EXPECT_EQ(swf->clip->frameCount(), 35);
  EXPECT_EQ(fly.durationFrames(), 34);
  EXPECT_EQ(fly.durationMs(), 3000);
}

}  // namespace
