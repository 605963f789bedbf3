// The turn-in, twist, whirlpool and wide-turn entrances: their effect clips in SWF and FLA,
// the circle paths written frame by frame, Whirlpool Alternate's choice of circle, their
// XML, and the frame limit of clips asked for by a file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/ItemClipTestSupport.h"
#include "effects/turn_glow/TurnInFromLeftEffect.h"
#include "effects/turn_glow/TurnInFromRightEffect.h"
#include "effects/turn_glow/TurnUpEffect.h"
#include "effects/turn_glow/Twist2Effect.h"
#include "effects/turn_glow/TwistEffect.h"
#include "effects/turn_glow/WhirlpoolAlternateEffect.h"
#include "effects/turn_glow/WhirlpoolEffect.h"
#include "effects/turn_glow/WideTurnBigEffect.h"
#include "effects/turn_glow/WideTurnEffect.h"
#include "engine/CirclePath.h"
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
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionPush.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The item (in a 24-point font) on a 400 x 200 stage, for both outputs.
struct WhirlItem : ItemFixture {
  explicit WhirlItem(const std::string& text = "A") : ItemFixture(text) {
    source.layout.fontSize = 24;
    EXPECT_TRUE(source.font.font.setSize(24));
    stageWidthPx = 400;
    stageHeightPx = 200;
  }
};

// The effect's clip, built for the item into a movie of its own and read back.
std::unique_ptr<BuiltClip> whirlClip(TextEffect& effect, const std::string& name,
                                     const std::string& text = "A") {
  WhirlItem item(text);
  return buildClip(item, effect, "Whirl_" + safeName(name));
}

// The effect's FLA symbol at 12 fps on a 320 x 240 document.
std::unique_ptr<BuiltSymbol> whirlSymbol(TextEffect& effect, const std::string& text = "A") {
  WhirlItem item(text);
  return buildSymbol(item, effect);
}

void expectPose(const SwfMatrix& actual, int32_t x, int32_t y, double sx, double sy, double a0, double a1) {
  const auto expected = TextEffect::makeSwfMatrix(x, y, sx, sy, a0, a1);
  EXPECT_EQ(actual.translateX, expected->translateX);
  EXPECT_EQ(actual.translateY, expected->translateY);
  EXPECT_EQ(actual.hasScale ? actual.scaleX : 0x10000, expected->hasScale ? expected->scaleX : 0x10000);
  EXPECT_EQ(actual.hasScale ? actual.scaleY : 0x10000, expected->hasScale ? expected->scaleY : 0x10000);
  EXPECT_EQ(actual.rotateSkew0, expected->rotateSkew0);
  EXPECT_EQ(actual.rotateSkew1, expected->rotateSkew1);
}

void expectAtRest(const DepthPose& pose) {
  expectPose(pose.matrix, 0, 0, 1.0, 1.0, 0, 0);
  EXPECT_EQ(pose.alpha, 256);
}

template <class Effect>
std::unique_ptr<Effect> whirlAt(int32_t speedMs) {
  auto effect = std::make_unique<Effect>();
  effect->speedMs = speedMs;
  return effect;
}

// One row per effect at its defaults (12 fps): the clip's frames and stops, the lengths,
// the symbol's name and the spans of its layer "Letter" (or its only layer).
struct WhirlCase {
  const char* name;
  int clipFrames;
  std::vector<int> stops;
  int32_t durationFrames;
  int32_t durationMs;
  const char* symbol;
  std::vector<int32_t> letterSpans;
};

std::vector<int32_t> ones(int count, std::vector<int32_t> tail = {}) {
  std::vector<int32_t> spans(count, 1);
  spans.insert(spans.end(), tail.begin(), tail.end());
  return spans;
}

TEST(TurnWhirlEffects, EffectClipsHaveTheirFramesStopsAndKeyframes) {
  const WhirlCase cases[] = {
      {"Turn In From Left", 26, {25}, 25, 2001, "TurnInFromLeft_FX0", {12, 6, 1, 6, 1}},
      {"Turn In From Right", 26, {25}, 25, 2001, "TurnInFromLeft_FX0", {12, 6, 1, 6, 1}},
      {"Turn Up", 13, {12}, 12, 1000, "TurnUp_FX0", {12, 1}},
      {"Twist", 31, {30}, 30, 2500, "Twist_FX0", {12, 12, 3, 3, 1}},
      {"Twist 2", 31, {30}, 30, 2500, "Swirl_FX0", {12, 12, 3, 3, 1}},
      {"Whirlpool", 25, {24}, 24, 2000, "Whirlpool_FX0", ones(25)},
      {"Whirlpool Alternate", 50, {24, 49}, 24, 2000, "WhirlpoolAlternate_FX0", ones(50)},
      {"Wide Turn", 26, {25}, 24, 2000, "WideTurn_FX0", ones(17, {8, 1})},
      {"Wide Turn Big", 34, {33}, 32, 2600, "WideTurn_FX0", ones(25, {8, 1})},
  };
  BuiltRegistry registry;
  for (const WhirlCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(c.name);
    ASSERT_NE(prototype, nullptr);
    auto effect = prototype->clone();
    const auto swf = whirlClip(*effect, c.name);
    ASSERT_NE(swf->clip, nullptr);
    EXPECT_EQ(swf->clip->frameCount(), c.clipFrames);
    EXPECT_EQ(stopFrames(*swf->clip), c.stops);
    EXPECT_EQ(effect->itemFrames, c.durationFrames);
    EXPECT_EQ(effect->durationMs(), c.durationMs);
    // Frame 0 places the letter clip as "ltr"; the last frame shows it at rest.
    const auto placements = framedTags(*swf->clip);
    bool named = false;
    for (const FrameTag& entry : placements)
      if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && place->name == "ltr")
        named = named || (entry.frame == 0 && place->characterId() == effect->letterClipId);
    EXPECT_TRUE(named);
    expectAtRest(depthPoseAt(*swf->clip, c.clipFrames - 1));

    const auto fla = whirlSymbol(*effect);
    ASSERT_NE(fla->symbol, nullptr);
    EXPECT_EQ(fla->symbol->name(), c.symbol);
    const CPicLayer* letter = fla->layer("Letter");
    if (letter == nullptr) letter = fla->layers().at(0).get();
    EXPECT_EQ(frameSpans(*letter), c.letterSpans);
    EXPECT_EQ(letter->frames().front()->sprites().at(0)->name(), "ltr");
    EXPECT_EQ(letter->frames().back()->script().lines(), std::vector<std::string>{"stop();"});
  }
}

TEST(TurnWhirlEffects, TurnInSlidesAStageWidthMirroredThenFlips) {
  for (const int side : {-1, 1}) {
    SCOPED_TRACE(side);
    std::unique_ptr<TextEffect> effect;
    if (side < 0)
      effect = std::make_unique<TurnInFromLeftEffect>();
    else
      effect = std::make_unique<TurnInFromRightEffect>();
    const auto swf = whirlClip(*effect, side < 0 ? "TurnInLeft" : "TurnInRight");
    ASSERT_NE(swf->clip, nullptr);
    // A 400-pixel stage: 8000 twips away, mirrored and invisible.
    const DepthPose start = depthPoseAt(*swf->clip, 0);
    expectPose(start.matrix, side * 8000, 0, 1.0, 1.0, 180, 0);
    EXPECT_EQ(start.alpha, 0);
    // In place, mirrored and half there after the slide; a sliver at the end of the narrowing.
    const DepthPose slid = depthPoseAt(*swf->clip, 12);
    expectPose(slid.matrix, 0, 0, 1.0, 1.0, 180, 0);
    EXPECT_EQ(slid.alpha, 128);
    expectPose(depthPoseAt(*swf->clip, 18).matrix, 0, 0, 0.01, 1.0, 180, 0);
    // The flip frame shows the front, opaque.
    const DepthPose flipped = depthPoseAt(*swf->clip, 19);
    expectPose(flipped.matrix, 0, 0, 0.01, 1.0, 0, 0);
    EXPECT_EQ(flipped.alpha, 256);

    // FLA: an empty default layer first, then "Letter" starting a document width away.
    const auto fla = whirlSymbol(*effect);
    ASSERT_EQ(fla->layers().size(), 2u);
    EXPECT_TRUE(fla->layers()[0]->frames().empty());
    EXPECT_NE(fla->layers()[0]->name(), "Letter");
    const auto& keys = fla->layer("Letter")->frames();
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0]->tweenOptions(), 4);
    EXPECT_EQ(keys[0]->storedEase(), -80);
    EXPECT_EQ(keys[1]->tweenOptions(), 2);
    EXPECT_EQ(keys[1]->motionTween(), 1);
    EXPECT_EQ(keys[2]->motionTween(), 0);
    EXPECT_EQ(keys[3]->motionTween(), 1);
    const CPicSprite& first = *keys[0]->sprites().at(0);
    EXPECT_EQ(first.matrix(), *TextEffect::makeFlaMatrix(side * 6400, 0, 1.0, 1.0, 180, 0));
    EXPECT_EQ(first.colorMode(), CPicSprite::kAlphaColorMode);
    EXPECT_EQ(keys[2]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 0, 0.01, 1.0, 180, 0));
    EXPECT_EQ(keys[3]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 0, 0.01, 1.0, 0, 0));
    EXPECT_EQ(keys[3]->sprites().at(0)->colorMode(), CPicSprite::kNoColorEffect);
  }

  // An odd f keeps the halves equal: 13 frames of slide, 6 + 6 of turning.
  auto odd = whirlAt<TurnInFromLeftEffect>(1083);
  const auto oddSwf = whirlClip(*odd, "TurnInOdd");
  ASSERT_NE(oddSwf->clip, nullptr);
  EXPECT_EQ(oddSwf->clip->frameCount(), 27);
  expectPose(depthPoseAt(*oddSwf->clip, 19).matrix, 0, 0, 0.01, 1.0, 180, 0);
  expectPose(depthPoseAt(*oddSwf->clip, 20).matrix, 0, 0, 0.01, 1.0, 0, 0);

  // One frame of slide and no turning frames: the letter still ends wide and at rest.
  auto shortest = whirlAt<TurnInFromLeftEffect>(100);
  const auto one = whirlClip(*shortest, "TurnInOne");
  ASSERT_NE(one->clip, nullptr);
  EXPECT_EQ(one->clip->frameCount(), 3);
  expectAtRest(depthPoseAt(*one->clip, 2));
}

TEST(TurnWhirlEffects, TurnUpRisesHalfAFontSizeTurningAndTheFlaStartsNarrow) {
  TurnUpEffect up;
  const auto swf = whirlClip(up, "TurnUp");
  ASSERT_NE(swf->clip, nullptr);
  // 24 points: 240 twips below, upside down, invisible.
  const DepthPose start = depthPoseAt(*swf->clip, 0);
  expectPose(start.matrix, 0, 240, 1.0, 1.0, 180, 180);
  EXPECT_EQ(start.alpha, 0);
  // Eased out: higher after a quarter of the frames than a steady rise would be.
  EXPECT_LT(depthPoseAt(*swf->clip, 3).matrix.translateY, 180);

  const auto fla = whirlSymbol(up);
  const CPicFrame& key = *fla->layer("Letter")->frames().at(0);
  EXPECT_EQ(key.tweenOptions(), 6);
  EXPECT_EQ(key.storedEase(), -100);
  const CPicSprite& instance = *key.sprites().at(0);
  EXPECT_EQ(instance.matrix(), *TextEffect::makeFlaMatrix(0, 240, 0.5, 1.0, 180, 180));
  EXPECT_EQ(instance.y(), 240);
  EXPECT_EQ(instance.colorMode(), CPicSprite::kTransformColorMode);
  EXPECT_EQ(instance.colorTransform().alphaMultiplier, 0);
}

TEST(TurnWhirlEffects, TwistsTurnTheirAxisTheWayTheFlagSays) {
  struct Case {
    bool xAxis;
    bool clockwise;
  };
  for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string(c.xAxis ? "Twist 2" : "Twist") +
                 (c.clockwise ? " clockwise" : " anticlockwise"));
    std::unique_ptr<TwistEffect> twist;
    if (c.xAxis)
      twist = std::make_unique<Twist2Effect>();
    else
      twist = std::make_unique<TwistEffect>();
    twist->clockwise = c.clockwise;
    const double sign = c.clockwise ? 1 : -1;
    const auto angles = [&](double a) { return c.xAxis ? std::pair{a, 0.0} : std::pair{0.0, a}; };
    const auto swf =
        whirlClip(*twist, std::string("Twist") + (c.xAxis ? "2" : "") + (c.clockwise ? "Cw" : "Ccw"));
    ASSERT_NE(swf->clip, nullptr);
    expectAtRest(depthPoseAt(*swf->clip, 0));
    // Seven times larger and faint after F = 12 frames, half turned.
    const DepthPose swollen = depthPoseAt(*swf->clip, 12);
    expectPose(swollen.matrix, 0, 0, 7.0, 7.0, angles(sign * 180).first, angles(sign * 180).second);
    EXPECT_EQ(swollen.alpha, std::lround(0.2 * 256));
    expectPose(depthPoseAt(*swf->clip, 24).matrix, 0, 0, 1.0, 1.0, angles(sign * 359).first,
               angles(sign * 359).second);
    // The shrink starts upright again, then the letter is a fifth and gone.
    expectPose(depthPoseAt(*swf->clip, 27).matrix, 0, 0, 0.2, 0.2, 0, 0);
    EXPECT_EQ(depthPoseAt(*swf->clip, 27).alpha, 0);

    const auto fla = whirlSymbol(*twist);
    const auto& keys = fla->layer("Letter")->frames();
    ASSERT_EQ(keys.size(), 5u);
    for (int k : {0, 1}) {
      EXPECT_EQ(keys[k]->rotateDirection(), c.clockwise ? 1 : 2);
      EXPECT_EQ(keys[k]->tweenOptions(), 6);
    }
    EXPECT_EQ(keys[0]->storedEase(), -80);
    EXPECT_EQ(keys[1]->storedEase(), 80);
    // The keyframe carries 180 whichever way the tween turns.
    EXPECT_EQ(keys[1]->sprites().at(0)->matrix(),
              *TextEffect::makeFlaMatrix(0, 0, 7.0, 7.0, angles(180).first, angles(180).second));
    EXPECT_EQ(keys[3]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 0, 0.2, 0.2, 0, 0));
    EXPECT_EQ(keys[3]->sprites().at(0)->colorTransform().alphaMultiplier, 0);
    EXPECT_EQ(keys[2]->rotateDirection(), 0);
  }

  // 1250 ms: F = 15, Q = 3, a clip of 37 frames while the length says 38.
  auto slower = whirlAt<TwistEffect>(1250);
  const auto slow = whirlClip(*slower, "TwistSlower");
  ASSERT_NE(slow->clip, nullptr);
  EXPECT_EQ(slow->clip->frameCount(), 37);
  EXPECT_EQ(slower->durationFrames(), 38);

  // F below 4: no shrink frames, yet the letter ends upright rather than a degree short.
  auto quick = whirlAt<TwistEffect>(250);
  const auto fast = whirlClip(*quick, "TwistQuick");
  ASSERT_NE(fast->clip, nullptr);
  EXPECT_EQ(fast->clip->frameCount(), 7);
  expectAtRest(depthPoseAt(*fast->clip, 6));
}

TEST(TurnWhirlEffects, CircleStepsFollowTheTruncatedPath) {
  // Defaults: F = 24, R = 1000 twips.
  struct Case {
    int32_t i;
    bool clockwise;
    PathPose expected;
  };
  const Case cases[] = {
      {1, true, {1, -10, 1.0, 1.0, 360.0 / 576, 1.0 / 576}},
      {12, true, {1000, -1000, 1.0, 1.0, 90, 0.25}},
      {12, false, {-1000, -1000, 1.0, 1.0, -90, 0.25}},
      {24, true, {0, 0, 1.0, 1.0, 360, 1.0}},
      {24, false, {0, 0, 1.0, 1.0, -360, 1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + (c.clockwise ? " clockwise" : " anticlockwise"));
    const PathPose pose = CirclePath::whirl(c.i, 24, 1000.0f, c.clockwise);
    EXPECT_EQ(pose.x, c.expected.x);
    EXPECT_EQ(pose.y, c.expected.y);
    EXPECT_DOUBLE_EQ(pose.spin, c.expected.spin);
    EXPECT_DOUBLE_EQ(pose.alpha, c.expected.alpha);
  }
  // Halfway down the far side of a clockwise circle: 2R to the right.
  PathPose far;
  CirclePath::placeOnCircle(far, 1000.0f, 90, 1);
  EXPECT_EQ(far.x, 2000);
  EXPECT_EQ(far.y, 0);
  // A path cut short still ends on its last step.
  std::vector<PathPose> poses;
  CirclePath::appendSteps(poses, 10, 3, [](int32_t i) { return PathPose{i, 0}; });
  std::vector<int32_t> steps;
  for (const PathPose& pose : poses) steps.push_back(pose.x);
  EXPECT_EQ(steps, (std::vector<int32_t>{1, 2, 10}));
}

TEST(TurnWhirlEffects, WhirlpoolWritesEveryFrameOfItsCircle) {
  for (const bool cw : {true, false}) {
    SCOPED_TRACE(cw ? "clockwise" : "anticlockwise");
    WhirlpoolEffect whirl;
    whirl.clockwise = cw;
    const auto swf = whirlClip(whirl, cw ? "WhirlpoolCw" : "WhirlpoolCcw");
    ASSERT_NE(swf->clip, nullptr);
    const DepthPose start = depthPoseAt(*swf->clip, 0);
    expectPose(start.matrix, 0, 0, 0.1, 0.1, 0, 0);
    EXPECT_EQ(start.alpha, 0);
    // One placement in every frame of the circle.
    int frames = 0;
    for (const FrameTag& entry : framedTags(*swf->clip)) {
      if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && place->move) {
        EXPECT_EQ(entry.frame, ++frames);
      }
    }
    EXPECT_EQ(frames, 24);
    const PathPose top = CirclePath::whirl(12, 24, 1000.0f, cw);
    const DepthPose atTop = depthPoseAt(*swf->clip, 12);
    expectPose(atTop.matrix, top.x, top.y, 1.0, 1.0, top.spin, top.spin);
    EXPECT_EQ(atTop.alpha, 64);

    const auto fla = whirlSymbol(whirl);
    const auto& keys = fla->layer("Letter")->frames();
    ASSERT_EQ(keys.size(), 25u);
    const CPicSprite& dot = *keys[0]->sprites().at(0);
    EXPECT_EQ(dot.matrix(), *TextEffect::makeFlaMatrix(0, 0, 0.1, 0.1, 0, 0));
    EXPECT_EQ(dot.colorMode(), CPicSprite::kTransformColorMode);
    const CPicSprite& step = *keys[12]->sprites().at(0);
    EXPECT_EQ(step.x(), top.x);
    EXPECT_EQ(step.y(), top.y);
    EXPECT_EQ(step.matrix(), *TextEffect::makeFlaMatrix(top.x, top.y, 1.0, 1.0, top.spin, top.spin));
    EXPECT_EQ(step.colorMode(), CPicSprite::kAlphaColorMode);
    for (const auto& key : keys) EXPECT_EQ(key->motionTween(), 0);
  }
  // Radius 0: the letter spins and fades in on the spot.
  WhirlpoolEffect still;
  still.distance = 0;
  const auto spot = whirlClip(still, "WhirlpoolSpot");
  ASSERT_NE(spot->clip, nullptr);
  for (int frame = 1; frame <= 24; ++frame) {
    EXPECT_EQ(depthPoseAt(*spot->clip, frame).matrix.translateX, 0);
    EXPECT_EQ(depthPoseAt(*spot->clip, frame).matrix.translateY, 0);
  }
  // No frames to circle in: the one frame shows the letter, not an invisible dot.
  auto none = whirlAt<WhirlpoolEffect>(0);
  const auto zero = whirlClip(*none, "WhirlpoolZero");
  ASSERT_NE(zero->clip, nullptr);
  EXPECT_EQ(zero->clip->frameCount(), 1);
  expectAtRest(depthPoseAt(*zero->clip, 0));
}

TEST(TurnWhirlEffects, WhirlpoolAlternateChoosesItsCircleByAltup) {
  WhirlpoolAlternateEffect alternate;
  const auto swf = whirlClip(alternate, "WhirlpoolAlternate", "abcd");
  ASSERT_NE(swf->clip, nullptr);
  // Frame 0: if (altup == 1) go to frame 25 and play; written before the letter.
  const DoActionTag* choice = nullptr;
  for (const FrameTag& entry : framedTags(*swf->clip)) {
    if (entry.frame != 0) break;
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) choice = script;
    if (dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      EXPECT_NE(choice, nullptr);
    }
  }
  ASSERT_NE(choice, nullptr);
  std::vector<uint8_t> codes;
  for (const auto& action : choice->actions()) codes.push_back(action->actionCode());
  EXPECT_EQ(codes, (std::vector<uint8_t>{ActionCode::Push, ActionCode::GetVariable, ActionCode::Push,
                                         ActionCode::Equals2, ActionCode::Not, ActionCode::If,
                                         ActionCode::GotoFrame, ActionCode::Play}));
  ASSERT_EQ(codes.size(), 8u);
  EXPECT_EQ(dynamic_cast<const ActionPush&>(*choice->actions()[0]).entries.at(0).text, "altup");
  EXPECT_EQ(dynamic_cast<const ActionPush&>(*choice->actions()[2]).entries.at(0).integer, 1u);
  EXPECT_EQ(dynamic_cast<const ActionBranch&>(*choice->actions()[5]).branchOffset, 6);
  EXPECT_EQ(dynamic_cast<const ActionGotoFrame&>(*choice->actions()[6]).frame, 25);
  // The second circle restarts from the dot and runs the other way.
  const DepthPose restart = depthPoseAt(*swf->clip, 25);
  expectPose(restart.matrix, 0, 0, 0.1, 0.1, 0, 0);
  EXPECT_EQ(restart.alpha, 0);
  const PathPose other = CirclePath::whirl(12, 24, 1000.0f, false);
  expectPose(depthPoseAt(*swf->clip, 37).matrix, other.x, other.y, 1.0, 1.0, other.spin, other.spin);

  // Each letter instance gets altup n mod 2 in the script that tells it its letter.
  std::vector<std::pair<std::string, uint32_t>> altups;
  for (const FrameTag& entry : framedTags(*swf->item()))
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag))
      for (const auto& action : script->actions())
        if (const auto* push = dynamic_cast<const ActionPush*>(action.get());
            push && push->entries.size() == 2 && push->entries[0].text.ends_with(":altup"))
          altups.emplace_back(push->entries[0].text, push->entries[1].integer);
  EXPECT_EQ(altups, (std::vector<std::pair<std::string, uint32_t>>{
                        {"ltr_0:altup", 0}, {"ltr_1:altup", 1}, {"ltr_2:altup", 0}, {"ltr_3:altup", 1}}));

  const auto fla = whirlSymbol(alternate, "abcd");
  ASSERT_EQ(fla->layers().size(), 2u);
  const CPicLayer& letter = *fla->layers()[0];
  ASSERT_EQ(letter.frames().size(), 50u);
  EXPECT_EQ(letter.frames()[24]->script().lines(), std::vector<std::string>{"stop();"});
  EXPECT_EQ(letter.frames()[25]->sprites().at(0)->name(), "ltr");
  EXPECT_EQ(letter.frames()[25]->sprites().at(0)->colorTransform().alphaMultiplier, 0);
  const CPicLayer& script = *fla->layers()[1];
  EXPECT_NE(script.name(), "Letter");
  ASSERT_EQ(script.frames().size(), 1u);
  EXPECT_EQ(script.frames()[0]->script().lines(),
            (std::vector<std::string>{"if (altup == 1) {", "gotoAndPlay(26);", "}"}));
  // The item's letter layers tell each instance its altup after its letter.
  std::vector<std::string> lines;
  for (const auto& layer : fla->document.findSymbol(fla->itemSymbol)->timeline()->layers())
    for (const auto& frame : layer->frames())
      for (const std::string& line : frame->script().lines())
        if (line.find("altup") != std::string::npos) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"ltr_0.altup = 0;", "ltr_1.altup = 1;", "ltr_2.altup = 0;",
                                             "ltr_3.altup = 1;"}));
}

TEST(TurnWhirlEffects, WideTurnsSweepWideAndSettleFromTheirBand) {
  WideTurnEffect wide;
  const auto swf = whirlClip(wide, "WideTurn");
  ASSERT_NE(swf->clip, nullptr);
  // The last sweep step: theta 265.1 at (4, 85), 10.1 x 0.9, spun 355, alpha 0.7.
  const DepthPose last = depthPoseAt(*swf->clip, 16);
  expectPose(last.matrix, 4, 85, 10.1, 0.9, 355, 355);
  EXPECT_EQ(last.alpha, std::lround(0.7 * 256));
  const DepthPose settle = depthPoseAt(*swf->clip, 17);
  expectPose(settle.matrix, 0, 0, 10.0, 0.8, 0, 0);
  EXPECT_EQ(settle.alpha, std::lround(0.7 * 256));

  WideTurnBigEffect big;
  const auto bigSwf = whirlClip(big, "WideTurnBig");
  ASSERT_NE(bigSwf->clip, nullptr);
  // The first half ends across the circle (theta 90.1), 12.1 x 10.1, half spun.
  const DepthPose half = depthPoseAt(*bigSwf->clip, 8);
  expectPose(half.matrix, 1999, 1, 12.1, 10.1, 180, 180);
  EXPECT_EQ(half.alpha, std::lround(0.7 * 256));
  // The second half narrows to 9 x 1.5 back at the place, spun round.
  expectPose(depthPoseAt(*bigSwf->clip, 24).matrix, 0, 0, 9.0, 1.5, 360, 360);
  const DepthPose bigSettle = depthPoseAt(*bigSwf->clip, 25);
  expectPose(bigSettle.matrix, 0, 0, 10.0, 1.5, 0, 0);
  EXPECT_EQ(bigSettle.alpha, std::lround(0.3 * 256));

  const auto fla = whirlSymbol(big);
  const auto& keys = fla->layer("Letter")->frames();
  ASSERT_EQ(keys.size(), 27u);
  const CPicSprite& step = *keys[8]->sprites().at(0);
  EXPECT_EQ(step.x(), 1999);
  EXPECT_EQ(step.colorMode(), CPicSprite::kTransformColorMode);
  EXPECT_EQ(keys[25]->motionTween(), 1);
  EXPECT_EQ(keys[25]->tweenOptions(), 2);
  EXPECT_EQ(keys[25]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 0, 10.0, 1.5, 0, 0));

  // Radius 0 keeps every step on the spot; speed 0 still ends at rest.
  for (const int32_t speed : {2000, 0}) {
    SCOPED_TRACE(speed);
    auto spot = whirlAt<WideTurnBigEffect>(speed);
    spot->distance = 0;
    const auto spotSwf = whirlClip(*spot, "WideTurnBigSpot" + std::to_string(speed));
    ASSERT_NE(spotSwf->clip, nullptr);
    const int frames = spotSwf->clip->frameCount();
    for (int frame = 0; frame < frames; ++frame) {
      EXPECT_EQ(depthPoseAt(*spotSwf->clip, frame).matrix.translateX, 0);
      EXPECT_EQ(depthPoseAt(*spotSwf->clip, frame).matrix.translateY, 0);
    }
    expectAtRest(depthPoseAt(*spotSwf->clip, frames - 1));
  }
}

TEST(TurnWhirlEffects, ParametersWriteInOrderAndReadBack) {
  BuiltRegistry registry;
  struct Case {
    const char* name;
    const char* written;
  };
  const Case cases[] = {
      {"Twist", "speed=\"1000\" scale_factor=\"7\" clockwise=\"true\""},
      {"Twist 2", "speed=\"1000\" scale_factor=\"7\" clockwise=\"true\""},
      {"Whirlpool", "speed=\"2000\" radius=\"50\" clockwise=\"true\""},
      {"Whirlpool Alternate", "speed=\"2000\" radius=\"50\" clockwise=\"true\""},
      {"Wide Turn", "speed=\"2000\" radius=\"50\""},
      {"Wide Turn Big", "speed=\"2000\" radius=\"50\""},
      {"Turn Up", "speed=\"1000\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto effect = EffectRegistry::instance().findEntrance(c.name)->clone();
    const std::string text = writeElement(*effect, scratchFolder() / "whirl_xml.fx");
    EXPECT_NE(text.find(c.written), std::string::npos) << text;
  }

  // Values away from the defaults read back; "TRUE" is true, "yes" false; missing keeps.
  const auto load = [](const std::string& attributes) {
    const fs::path file = scratchFolder() / "whirl_read.fx";
    std::ofstream(file, std::ios::binary)
        << "<xml version=\"1.0\">\n<text_fx name=\"x\" " << attributes << " >\n</text_fx>\n</xml>\n";
    return file;
  };
  {
    TwistEffect twist;
    twist.clockwise = false;
    XmlReader reader;
    XmlNode element =
        firstTextFxElement(reader, load("speed=\"1250\" scale_factor=\"2.5\" clockwise=\"TRUE\""));
    XmlNode attributes;
    ASSERT_TRUE(element.getAttributes(attributes));
    ASSERT_TRUE(twist.readXml(element, attributes));
    EXPECT_EQ(twist.speedMs, 1250);
    EXPECT_EQ(twist.scale_factor, 2.5);
    EXPECT_TRUE(twist.clockwise);
  }
  {
    WhirlpoolEffect whirl;
    XmlReader reader;
    XmlNode element = firstTextFxElement(reader, load("radius=\"12\" clockwise=\"yes\""));
    XmlNode attributes;
    ASSERT_TRUE(element.getAttributes(attributes));
    ASSERT_TRUE(whirl.readXml(element, attributes));
    EXPECT_EQ(whirl.speedMs, 2000);
    EXPECT_EQ(whirl.distance, 12);
    EXPECT_FALSE(whirl.clockwise);
  }
  {
    // A radius whose doubled twips would not fit 32 bits is kept; a build holds it to the
    // largest that does, and a negative one is built as it is.
    WideTurnEffect wide;
    XmlReader reader;
    XmlNode element = firstTextFxElement(reader, load("radius=\"2000000000\""));
    XmlNode attributes;
    ASSERT_TRUE(element.getAttributes(attributes));
    ASSERT_TRUE(wide.readXml(element, attributes));
    EXPECT_EQ(wide.distance, 2000000000);
    EXPECT_EQ(heldForBuild(wide, wide.distance), CirclePath::kMaxRadius);
    wide.distance = -40;
    EXPECT_EQ(heldForBuild(wide, wide.distance), -40);
  }
}

// A speed from a file that asks for more frames than a clip holds gives full clips that
// still end with the letter at rest.
TEST(TurnWhirlEffects, LongSpeedsStopAtTheClipFrameLimit) {
  const int32_t speed = 10'000'000;  // 120000 frames at 12 fps
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
  };
  const Case cases[] = {
      {"Whirlpool", [=] { return whirlAt<WhirlpoolEffect>(speed); }},
      {"WhirlpoolAlternate", [=] { return whirlAt<WhirlpoolAlternateEffect>(speed); }},
      {"WideTurn", [=] { return whirlAt<WideTurnEffect>(speed); }},
      {"WideTurnBig", [=] { return whirlAt<WideTurnBigEffect>(speed); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto effect = c.make();
    const auto swf = whirlClip(*effect, std::string("Long") + c.name);
    ASSERT_NE(swf->clip, nullptr);
    EXPECT_LE(swf->clip->frameCount(), CirclePath::kFrameLimit);
    EXPECT_GT(swf->clip->frameCount(), CirclePath::kFrameLimit - 3);
    const std::vector<int> stops = stopFrames(*swf->clip);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.back(), swf->clip->frameCount() - 1);
    expectAtRest(depthPoseAt(*swf->clip, stops.back()));
    const auto fla = whirlSymbol(*effect);
    int64_t frames = 0;
    for (int32_t span : frameSpans(*fla->layers().at(0))) frames += span;
    EXPECT_LE(frames, CirclePath::kFrameLimit);
  }
}

}  // namespace
