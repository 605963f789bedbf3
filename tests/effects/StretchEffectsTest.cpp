// The scale and stretch entrances from "Big Hop In" to "Scale In": their effect clips
// frame by frame, the FLA symbols that stand for them, their XML forms with the decimal
// scales, and what the player shows.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ItemClipTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/StretchClipTestSupport.h"
#include "effects/bounce_motion_stretch/BigHopInEffect.h"
#include "effects/bounce_motion_stretch/BlowInBounceEffect.h"
#include "effects/bounce_motion_stretch/BlowInEffect.h"
#include "effects/bounce_motion_stretch/CrossEffect.h"
#include "effects/bounce_motion_stretch/DiagonalStretchEffect.h"
#include "effects/bounce_motion_stretch/ElasticEffect.h"
#include "effects/bounce_motion_stretch/FrequencyEffect.h"
#include "effects/bounce_motion_stretch/FunnelDownEffect.h"
#include "effects/bounce_motion_stretch/FunnelLeftEffect.h"
#include "effects/bounce_motion_stretch/FunnelRightEffect.h"
#include "effects/bounce_motion_stretch/FunnelUpEffect.h"
#include "effects/bounce_motion_stretch/HyperStretchEffect.h"
#include "effects/bounce_motion_stretch/LowScaleEffect.h"
#include "effects/bounce_motion_stretch/PullBackEffect.h"
#include "effects/bounce_motion_stretch/PulledLeftEffect.h"
#include "effects/bounce_motion_stretch/PulledRightEffect.h"
#include "effects/bounce_motion_stretch/PumpStretchEffect.h"
#include "effects/bounce_motion_stretch/RubberEffect.h"
#include "effects/bounce_motion_stretch/ScaleInEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/PlayerHarness.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Invisible, half size, five font sizes (400 twips each) left and two below.
const LetterState kHopStart{-2000, 800, 32768, 32768, 0};
const LetterState kBlowStart{0, 0, 1310720, 1310720, 0};
const LetterState kElasticStart{0, 0, 983040, 49152, 0};
const LetterState kHyperStart{0, 0, 1310720, 16384, 0};
// Two font sizes right and down, twice as wide and six times as tall, turned by 25 and 100
// degrees: the matrix's own scale terms.
const LetterState kPullBackStart{800, 800, TextEffect::makeSwfMatrix(800, 800, 2.0, 6.0, 25, 100)->scaleX,
                                 TextEffect::makeSwfMatrix(800, 800, 2.0, 6.0, 25, 100)->scaleY, 0};

const std::vector<ClipCase>& stretchClipCases() {
  static const std::vector<ClipCase> cases = {
      {"Big Hop In", made<BigHopInEffect>(), 25, 24, 2000, "BigHopIn_FX0", {12, 6, 6}, kHopStart},
      // F = 1: the hop and the drop get no frames; frame 1 is the rest.
      {"Big Hop In F=1", at<BigHopInEffect>(83), 2, 1, 83, "BigHopIn_FX0", {1}, kHopStart, true, false},
      // F = 2: one frame of hop, none of drop, one of growing back.
      {"Big Hop In F=2", at<BigHopInEffect>(167), 3, 2, 167, "BigHopIn_FX0", {1, 1}, kHopStart, true, false},
      {"Blow In", made<BlowInEffect>(), 13, 12, 1000, "BlowIn_FX0", {12}, kBlowStart},
      {"Blow In Bounce", made<BlowInBounceEffect>(), 13, 12, 1000, "BlowIn_FX0", {9, 3}, kBlowStart},
      {"Blow In Bounce F=1",
       at<BlowInBounceEffect>(83),
       2,
       1,
       83,
       "BlowIn_FX0",
       {1},
       kBlowStart,
       true,
       false},
      // Up and left by 1000 twips at its own size and opaque.
      {"Diagonal Stretch",
       made<DiagonalStretchEffect>(),
       13,
       12,
       1000,
       "DiagStretch_FX0",
       {6, 6},
       {-1000, -1000, 0x10000, 0x10000, 256},
       false},
      {"Elastic",
       made<ElasticEffect>(),
       49,
       48,
       3998,
       "Elastic_FX0",
       {4, 4, 4, 12, 12, 4, 4, 4},
       kElasticStart},
      // F = 2: only the two swings have frames.
      {"Elastic F=2", at<ElasticEffect>(167), 5, 4, 664, "Elastic_FX0", {2, 2}, kElasticStart, true, false},
      {"Frequency", made<FrequencyEffect>(), 69, 68, 6800, "Frequency_FX0", std::vector<int32_t>(34, 2),
       LetterState{}, false},
      {"Funnel Down",
       made<FunnelDownEffect>(),
       13,
       12,
       1000,
       "FunnelDown_FX0",
       {12},
       {0, -2000, 655360, 65536, 0}},
      {"Funnel Left",
       made<FunnelLeftEffect>(),
       13,
       12,
       1000,
       "FunnelLeft_FX0",
       {12},
       {2000, 0, 65536, 655360, 0}},
      {"Funnel Right",
       made<FunnelRightEffect>(),
       13,
       12,
       1000,
       "FunnelRight_FX0",
       {12},
       {-2000, 0, 65536, 655360, 0}},
      {"Funnel Up", made<FunnelUpEffect>(), 13, 12, 1000, "FunnelUp_FX0", {12}, {0, 2000, 655360, 65536, 0}},
      {"Hyper Stretch", made<HyperStretchEffect>(), 7, 6, 500, "HyperStretch_FX0", {4, 2}, kHyperStart},
      // F = 1: the fade-in step gets no frame, and the letter still ends visible.
      {"Hyper Stretch F=1",
       at<HyperStretchEffect>(83),
       2,
       1,
       83,
       "HyperStretch_FX0",
       {1},
       kHyperStart,
       true,
       false},
      // Laid flat: the vertical axis turned by 90 degrees leaves no height.
      {"Low Scale",
       made<LowScaleEffect>(),
       13,
       12,
       1000,
       "LowScale_FX0",
       {12},
       {0, 0, TextEffect::makeSwfMatrix(0, 0, 10.2, 1.0, 5, 90)->scaleX, 0, 0}},
      // The clip plays one speed; the item keeps four per unit. The FLA pull back goes
      // further than the clip's.
      {"Pull Back",
       made<PullBackEffect>(),
       13,
       48,
       4000,
       "PullBack_FX0",
       {4, 4, 4},
       kPullBackStart,
       true,
       false},
      // F = 2: the rush gets no frame; frame 1 is already pulled back.
      {"Pull Back F=2",
       at<PullBackEffect>(167),
       3,
       8,
       668,
       "PullBack_FX0",
       {1, 1},
       kPullBackStart,
       true,
       false},
      // Half the pull (10) in font sizes to the side, ten times as wide.
      {"Pulled Left",
       made<PulledLeftEffect>(),
       13,
       12,
       1000,
       "PulledLeft_FX0",
       {12},
       {2000, 0, 655360, 65536, 0}},
      {"Pulled Right",
       made<PulledRightEffect>(),
       13,
       12,
       1000,
       "PulledRight_FX0",
       {12},
       {-2000, 0, 655360, 65536, 0}},
      // The steps of 12, 9, 7 and 6 frames; the item reserves trunc(0.8f + 0.6f + 0.5f + f).
      // The document starts at half height, the clip at full.
      {"Pump Stretch",
       made<PumpStretchEffect>(),
       35,
       34,
       2900,
       "PumpStretch_FX0",
       {12, 9, 7, 6},
       {0, 0, 65536, 65536, 128},
       false,
       false},
      // f = 3: 3 + 2 + 1 + 1 frames, yet trunc(8.7) reserved.
      {"Pump Stretch f=3",
       at<PumpStretchEffect>(250),
       8,
       8,
       725,
       "PumpStretch_FX0",
       {3, 2, 1, 1},
       {0, 0, 65536, 65536, 128},
       false,
       false},
      // f = 1: only the fling gets a frame, and the letter still ends at rest.
      {"Pump Stretch f=1",
       at<PumpStretchEffect>(83),
       2,
       2,
       240,
       "PumpStretch_FX0",
       {1},
       {0, 0, 65536, 65536, 128},
       false,
       false},
      // 0.01 in 16.16 is stored as 655.
      {"Scale In", made<ScaleInEffect>(), 13, 12, 1000, "ScaleIn_FX0", {12}, {0, 0, 655, 655, 0}},
  };
  return cases;
}

TEST(StretchEffects, EffectClipsStartWhereTheyShouldAndEndAtRest) {
  for (const ClipCase& c : stretchClipCases()) expectClipStartsAndEndsAtRest(c);
}

TEST(StretchEffects, FlaKeyframesShowTheClipsStates) {
  for (const ClipCase& c : stretchClipCases()) expectFlaKeyframesShowTheClipsStates(c);
}

// Frames in the middle of the clips: where the hop tops out, the Elastic flicker that the
// clip shows whole while the FLA keyframe fades it in, and a scaled Frequency peak and
// return.
TEST(StretchEffects, MiddleFramesOfTheClips) {
  {
    SCOPED_TRACE("Big Hop In");
    BigHopInEffect effect;
    const auto built = buildClip(effect, "HopTop");
    ASSERT_NE(built->clip, nullptr);
    // Two font sizes right and up, twenty times as wide, one and a half as tall.
    EXPECT_EQ(clipStates(*built->clip).at(12), (LetterState{800, -800, 1310720, 98304, 256}));
  }
  {
    SCOPED_TRACE("Elastic");
    ElasticEffect effect;
    const auto built = buildClip(effect, "ElasticFlicker");
    ASSERT_NE(built->clip, nullptr);
    const std::vector<LetterState> states = clipStates(*built->clip);
    // Steps of 4, 4, 4, 12, 12 frames, then half the swing (50 px) right, fading out by
    // frame 40; from frame 41 the letter comes back whole.
    EXPECT_EQ(states.at(8), (LetterState{1000, 0, 65536, 65536, 0}));
    EXPECT_EQ(states.at(24), (LetterState{2000, 0, 196608, 196608, 256}));
    EXPECT_EQ(states.at(40), (LetterState{1000, 0, 98304, 98304, 0}));
    for (int f = 41; f <= 44; ++f) EXPECT_EQ(states.at(f).alpha, 256) << f;
    ElasticEffect flaEffect;
    const auto fla = buildSymbol(flaEffect);
    ASSERT_NE(fla->keyframes, nullptr);
    ASSERT_EQ(fla->keyframes->size(), 9u);
    EXPECT_EQ(flaState(*(*fla->keyframes)[6]->sprites().at(0)).alpha, 0);
    EXPECT_EQ(-(*fla->keyframes)[4]->storedEase(), -80);
  }
  {
    SCOPED_TRACE("Frequency at scale 2");
    FrequencyEffect effect;
    effect.frequencyScale = 2.0;
    const auto built = buildClip(effect, "FrequencyScaled");
    ASSERT_NE(built->clip, nullptr);
    const std::vector<LetterState> states = clipStates(*built->clip);
    ASSERT_EQ(states.size(), 69u);
    // Step 29 peaks at 4.0 x 2 at frame 58; the last step leaves it at twice its height
    // in frame 66, frame 67 sets it back at once, frame 68 stops.
    EXPECT_EQ(states[58], (LetterState{0, 0, 65536, 524288, 256}));
    EXPECT_EQ(states[66].scaleY, 131072);
    EXPECT_EQ(states[67], LetterState{});
    bool placedBack = false;
    for (const FrameTag& entry : framedTags(*built->clip)) {
      const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
      if (place != nullptr && entry.frame == 67) placedBack = place->move && place->depth == 1;
    }
    EXPECT_TRUE(placedBack);
    EXPECT_EQ(stopFrames(*built->clip), std::vector<int>{68});

    // The FLA symbol tweens back from twice the height over the last two frames instead.
    FrequencyEffect flaEffect;
    flaEffect.frequencyScale = 2.0;
    const auto fla = buildSymbol(flaEffect);
    ASSERT_NE(fla->keyframes, nullptr);
    ASSERT_EQ(fla->keyframes->size(), 35u);
    const CPicFrame& back = *(*fla->keyframes)[33];
    EXPECT_EQ(back.motionTween(), 1);
    EXPECT_EQ(back.frameSpan(), 2);
    EXPECT_EQ(flaState(*back.sprites().at(0)).scaleY, 131072);
  }
}

// The FLA records that the clip states do not show: tween options, rotate directions,
// matrices with their turns and the 16.16 values of the stretched keyframes.
TEST(StretchEffects, FlaTweensTurnAndScaleAsTheirSymbolsSay) {
  struct Expected {
    const char* label;
    std::function<std::unique_ptr<TextEffect>()> make;
    std::vector<int> tweenOptions;
    std::vector<int> rotateDirections;
    // The matrix of each tweened keyframe.
    std::vector<FlaMatrix> matrices;
  };
  const auto fixed = [](int32_t scaleX, int32_t scaleY) {
    FlaMatrix m;
    m.scaleX = scaleX;
    m.scaleY = scaleY;
    return m;
  };
  const Expected cases[] = {
      {"Diagonal Stretch",
       made<DiagonalStretchEffect>(),
       {6, 6},
       {2, 1},
       {*TextEffect::makeFlaMatrix(-1000, -1000, 1.0, 1.0, 0, 0),
        *TextEffect::makeFlaMatrix(0, 0, 10.0, 0.5, -15, -15)}},
      {"Low Scale", made<LowScaleEffect>(), {6}, {0}, {*TextEffect::makeFlaMatrix(0, 0, 10.2, 1.0, 5, 90)}},
      // The pull back reaches 2.5 font sizes left in the document (1.5 in the clip).
      {"Pull Back",
       made<PullBackEffect>(),
       {6, 2, 2},
       {0, 0, 0},
       {*TextEffect::makeFlaMatrix(800, 800, 2.0, 6.0, 25, 100),
        *TextEffect::makeFlaMatrix(0, 0, 0.2, 1.0, 0, 0),
        *TextEffect::makeFlaMatrix(-1000, 0, 4.0, 1.0, 0, 0)}},
      {"Pulled Left",
       made<PulledLeftEffect>(),
       {6},
       {0},
       {*TextEffect::makeFlaMatrix(2000, 0, 10.0, 1.0, 0, 0)}},
      {"Pulled Right",
       made<PulledRightEffect>(),
       {6},
       {0},
       {*TextEffect::makeFlaMatrix(-2000, 0, 10.0, 1.0, 0, 0)}},
      {"Scale In", made<ScaleInEffect>(), {2}, {0}, {fixed(655, 655)}},
      {"Hyper Stretch",
       made<HyperStretchEffect>(),
       {2, 2},
       {0, 0},
       {fixed(1310720, 16384), fixed(19661, 65536)}},
      {"Blow In Bounce",
       made<BlowInBounceEffect>(),
       {2, 2},
       {0, 0},
       {fixed(1310720, 1310720), fixed(655, 655)}},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    const auto fla = buildSymbol(*effect);
    ASSERT_NE(fla->keyframes, nullptr);
    const auto& keyframes = *fla->keyframes;
    ASSERT_EQ(keyframes.size(), c.matrices.size() + 1);
    std::vector<int> options;
    std::vector<int> directions;
    for (size_t k = 0; k < c.matrices.size(); ++k) {
      options.push_back(keyframes[k]->tweenOptions());
      directions.push_back(keyframes[k]->rotateDirection());
      EXPECT_EQ(keyframes[k]->sprites().at(0)->matrix(), c.matrices[k]) << k;
    }
    EXPECT_EQ(options, c.tweenOptions);
    EXPECT_EQ(directions, c.rotateDirections);
  }
}

// Half way through Scale In, the letter is half grown and half opaque; Pull Back eases in,
// out and in again and reaches its farthest point left after its second step.
TEST(StretchEffects, ScaleInAndPullBackHalfWay) {
  {
    ScaleInEffect effect;
    const auto built = buildClip(effect, "ScaleInHalf");
    ASSERT_NE(built->clip, nullptr);
    const LetterState half = clipStates(*built->clip).at(6);
    // 0.505 in 16.16, give or take the rounding of the tween.
    EXPECT_NEAR(half.scaleX, 33096, 1);
    EXPECT_EQ(half.scaleY, half.scaleX);
    EXPECT_EQ(half.alpha, 128);
    EXPECT_EQ(half.x, 0);
  }
  PullBackEffect effect;
  const auto built = buildClip(effect, "PullBackFar");
  ASSERT_NE(built->clip, nullptr);
  const std::vector<LetterState> states = clipStates(*built->clip);
  ASSERT_EQ(states.size(), 13u);
  // Squeezed to a fifth of its width on its place, then half a font size short of two
  // font sizes left, stretched four times and at 40 %.
  EXPECT_EQ(states[4], (LetterState{0, 0, 13107, 65536, 256}));
  EXPECT_EQ(states[8], (LetterState{-600, 0, 262144, 65536, 102}));
  // Ease in: the first frame of the rush has moved less than a quarter of the way.
  EXPECT_GT(states[1].x, 600);
  PullBackEffect flaEffect;
  const auto fla = buildSymbol(flaEffect);
  ASSERT_NE(fla->keyframes, nullptr);
  ASSERT_EQ(fla->keyframes->size(), 4u);
  std::vector<int> eases;
  for (size_t k = 0; k < 3; ++k) eases.push_back(-(*fla->keyframes)[k]->storedEase());
  EXPECT_EQ(eases, (std::vector<int>{-100, 100, -100}));
  EXPECT_EQ((*fla->keyframes)[2]->sprites().at(0)->x(), -1000);
}

// Pump Stretch is flung two font sizes up and left in its first step, with its document
// starting at half height; the keyframes tween with spin options and alternate eases.
TEST(StretchEffects, PumpStretchFlingsAndEasesInTurn) {
  PumpStretchEffect effect;
  const auto built = buildClip(effect, "PumpFling");
  ASSERT_NE(built->clip, nullptr);
  const std::vector<LetterState> states = clipStates(*built->clip);
  ASSERT_EQ(states.size(), 35u);
  EXPECT_EQ(states[12].x, -800);
  EXPECT_EQ(states[12].y, -800);
  EXPECT_EQ(states[12].alpha, 77);
  EXPECT_EQ(states[21].x, -400);
  EXPECT_EQ(states[21].y, 400);
  EXPECT_EQ(states[21].alpha, 256);
  EXPECT_EQ(states[28].x, 400);
  EXPECT_EQ(states[28].y, -400);
  // Slowing down: the first frame covers more than a twelfth of the way.
  EXPECT_LT(states[1].x, -800 / 12);

  PumpStretchEffect flaEffect;
  const auto fla = buildSymbol(flaEffect);
  ASSERT_NE(fla->keyframes, nullptr);
  const auto& keyframes = *fla->keyframes;
  ASSERT_EQ(keyframes.size(), 5u);
  std::vector<int> eases;
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(keyframes[k]->tweenOptions(), CPicFrame::kSpinTweenOptions) << k;
    eases.push_back(-keyframes[k]->storedEase());
  }
  EXPECT_EQ(eases, (std::vector<int>{100, -100, 100, -100}));
  EXPECT_EQ(keyframes[0]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(0, 0, 1.0, 0.5, 0, 0));
  EXPECT_EQ(keyframes[1]->sprites().at(0)->matrix(),
            *TextEffect::makeFlaMatrix(-800, -800, 20.0, 2.0, -15, -20));
  EXPECT_EQ(keyframes[3]->sprites().at(0)->matrix(), *TextEffect::makeFlaMatrix(400, -400, 2.0, 1.0, 20, 20));
}

// Rubber waits for its turn delay with nothing written, stretches to ten times the height
// in the clip (eight in the document) and wobbles back; without a delay the document has
// no hold keyframe.
TEST(StretchEffects, RubberWaitsStretchesAndWobbles) {
  RubberEffect effect;
  const auto built = buildClip(effect, "Rubber");
  ASSERT_NE(built->clip, nullptr);
  const DefineSpriteTag& clip = *built->clip;
  EXPECT_EQ(clip.frameCount(), 29);
  EXPECT_EQ(effect.itemFrames, 28);
  EXPECT_EQ(effect.durationMs(), 2500);
  EXPECT_EQ(stopFrames(clip), std::vector<int>{28});
  for (const FrameTag& entry : framedTags(clip)) {
    EXPECT_FALSE(entry.frame >= 1 && entry.frame <= 6) << "a tag in frame " << entry.frame;
  }
  const std::vector<LetterState> states = clipStates(clip);
  EXPECT_EQ(states[6], LetterState{});
  EXPECT_EQ(states[18], (LetterState{0, 0, 32768, 655360, 256}));
  EXPECT_EQ(states[20].scaleY, 45875);
  EXPECT_EQ(states[22].scaleY, 111411);
  EXPECT_EQ(states.back(), LetterState{});

  const struct {
    int32_t delayMs;
    std::vector<int32_t> spans;
    std::vector<int> tweens;
  } cases[] = {
      {500, {6, 12, 2, 2, 2, 2, 2, 1}, {0, 1, 1, 1, 1, 1, 1, 0}},
      {0, {12, 2, 2, 2, 2, 2, 1}, {1, 1, 1, 1, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delayMs);
    RubberEffect flaEffect;
    flaEffect.rubberDelayMs = c.delayMs;
    const auto fla = buildSymbol(flaEffect);
    ASSERT_NE(fla->keyframes, nullptr);
    const auto& keyframes = *fla->keyframes;
    std::vector<int32_t> spans;
    std::vector<int> tweens;
    for (const auto& keyframe : keyframes) {
      spans.push_back(keyframe->frameSpan());
      tweens.push_back(keyframe->motionTween());
    }
    EXPECT_EQ(spans, c.spans);
    EXPECT_EQ(tweens, c.tweens);
    const size_t stretched = c.spans.size() - 6;
    EXPECT_EQ(keyframes[stretched - 1]->sprites().at(0)->name(), "ltr");
    const FlaMatrix& end = keyframes[stretched]->sprites().at(0)->matrix();
    EXPECT_EQ(end.scaleX, 32768);
    EXPECT_EQ(end.scaleY, 524288);
  }
}

// Cross: the letter waits invisible for the first half while the tall and the flat copy,
// told its text in frame 0, shrink to a quarter; the flat copy goes after the first half
// and the tall one at the end.
TEST(StretchEffects, CrossCopiesFormTheCrossAndLeave) {
  const struct {
    const char* label;
    int32_t speedMs;
    int clipFrames;
    int flatGone;
    int tallGone;
  } cases[] = {
      {"F=12", 1000, 25, 13, 24},
      {"F=13", 1084, 27, 14, 26},
      // The letter's fade-in gets no frame, and it still ends whole.
      {"F=1", 83, 3, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CrossEffect effect;
    effect.speedMs = c.speedMs;
    const auto built = buildClip(effect, std::string("Cross_") + safeName(c.label));
    ASSERT_NE(built->clip, nullptr);
    const DefineSpriteTag& clip = *built->clip;
    EXPECT_EQ(clip.frameCount(), c.clipFrames);
    EXPECT_EQ(effect.itemFrames, c.clipFrames - 1);
    EXPECT_EQ(stopFrames(clip), std::vector<int>{c.clipFrames - 1});
    std::map<std::string, LetterState> placed;
    std::map<int, int> removed;
    int textCopies = 0;
    for (const FrameTag& entry : framedTags(clip)) {
      if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && entry.frame == 0) {
        ASSERT_NE(place->matrix(), nullptr);
        ASSERT_NE(place->colorTransform(), nullptr);
        placed[place->name] = {place->matrix()->translateX, place->matrix()->translateY,
                               place->matrix()->scaleX, place->matrix()->scaleY,
                               place->colorTransform()->alphaMultiplier};
      }
      if (const auto* gone = dynamic_cast<const RemoveObject2Tag*>(entry.tag))
        removed[gone->depth] = entry.frame;
      if (entry.frame == 0 && dynamic_cast<const DoActionTag*>(entry.tag) != nullptr) ++textCopies;
    }
    EXPECT_EQ(placed["ltr"], (LetterState{0, 0, 16384, 16384, 0}));
    EXPECT_EQ(placed["vltr"], (LetterState{0, 0, 19661, 524288, 0}));
    EXPECT_EQ(placed["hltr"], (LetterState{0, 0, 524288, 19661, 0}));
    EXPECT_EQ(textCopies, 2);
    EXPECT_EQ(removed[3], c.flatGone);
    EXPECT_EQ(removed[2], c.tallGone);
    const std::vector<LetterState> states = clipStates(clip);
    EXPECT_EQ(states.at(static_cast<size_t>(c.flatGone - 1)).alpha, 0) << "still invisible";
    EXPECT_EQ(states.back(), LetterState{});
  }

  CrossEffect flaEffect;
  const auto fla = buildSymbol(flaEffect);
  ASSERT_NE(fla->symbol, nullptr);
  EXPECT_EQ(fla->symbol->name(), "Cross_FX0");
  const auto& layers = fla->symbol->timeline()->layers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0]->name(), "Letter");
  const struct {
    const char* script;
    std::vector<int32_t> spans;
    std::vector<int> eases;
  } copies[] = {
      {"vltr.dummyletter = ltr.dummyletter;", {12, 6, 5, 1}, {-80, 0, 80, 0}},
      {"hltr.dummyletter = ltr.dummyletter;", {12, 1}, {-80, 0}},
  };
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(copies[i].script);
    const auto& frames = layers[i + 1]->frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0]->script().lines(), std::vector<std::string>{copies[i].script});
    std::vector<int32_t> spans;
    std::vector<int> eases;
    for (const auto& keyframe : frames) {
      spans.push_back(keyframe->frameSpan());
      eases.push_back(-keyframe->storedEase());
      EXPECT_EQ(keyframe->sprites().at(0)->name(), std::string(copies[i].script, 4));
    }
    EXPECT_EQ(spans, copies[i].spans);
    EXPECT_EQ(eases, copies[i].eases);
  }
  std::vector<int32_t> letterSpans;
  for (const auto& keyframe : layers[0]->frames()) letterSpans.push_back(keyframe->frameSpan());
  EXPECT_EQ(letterSpans, (std::vector<int32_t>{12, 6, 6, 1}));
}

// A pull of 1 only slides the letter half a font size: the start writes no scale.
TEST(StretchEffects, PulledStartsFollowThePull) {
  const struct {
    const char* label;
    std::function<std::unique_ptr<PulledSetEffect>()> make;
    double pull;
    LetterState start;
    bool scaled;
  } cases[] = {
      {"Left 1.0",
       [] { return std::make_unique<PulledLeftEffect>(); },
       1.0,
       {200, 0, 65536, 65536, 0},
       false},
      {"Right 2.5",
       [] { return std::make_unique<PulledRightEffect>(); },
       2.5,
       {-500, 0, 163840, 65536, 0},
       true},
      // A negative pull (only a file gives one) mirrors the letter and its side.
      {"Left -2",
       [] { return std::make_unique<PulledLeftEffect>(); },
       -2.0,
       {-400, 0, -131071, 65536, 0},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    effect->pullAmount = c.pull;
    const auto built = buildClip(*effect, std::string("Pulled_") + safeName(c.label));
    ASSERT_NE(built->clip, nullptr);
    const std::vector<LetterState> states = clipStates(*built->clip);
    EXPECT_EQ(states.front(), c.start);
    EXPECT_EQ(states.back(), LetterState{});
    const auto* first = dynamic_cast<const PlaceObject2Tag*>(framedTags(*built->clip).front().tag);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->matrix(), nullptr);
    EXPECT_EQ(first->matrix()->hasScale, c.scaled);
  }
}

// The funnel's distance and start offset: the start moves across by the offset, and a
// negative distance (which only a file gives) brings the letter from the other side.
TEST(StretchEffects, FunnelStartsFollowDistanceAndOffset) {
  const struct {
    const char* label;
    std::function<std::unique_ptr<FunnelSetEffect>()> make;
    int32_t distance;
    int32_t startAt;
    int32_t x;
    int32_t y;
  } cases[] = {
      {"Down, start -5", [] { return std::make_unique<FunnelDownEffect>(); }, 100, -5, -100, -2000},
      {"Up, start 7", [] { return std::make_unique<FunnelUpEffect>(); }, 100, 7, 140, 2000},
      {"Left, start -5", [] { return std::make_unique<FunnelLeftEffect>(); }, 100, -5, 2000, -100},
      {"Right, distance -30", [] { return std::make_unique<FunnelRightEffect>(); }, -30, 0, 600, 0},
      {"Down, distance -30", [] { return std::make_unique<FunnelDownEffect>(); }, -30, 0, 0, 600},
      {"Up, distance 0", [] { return std::make_unique<FunnelUpEffect>(); }, 0, 3, 60, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    effect->distance = c.distance;
    effect->startAt = c.startAt;
    const auto built = buildClip(*effect, std::string("Funnel_") + safeName(c.label));
    ASSERT_NE(built->clip, nullptr);
    const LetterState start = clipStates(*built->clip).front();
    EXPECT_EQ(start.x, c.x);
    EXPECT_EQ(start.y, c.y);
  }
}

TEST(StretchEffects, BlowInKeepsItsScalesUnderTheirStoredNames) {
  BuiltRegistry registry;
  BlowInEffect effect;
  effect.startScaleX = 3.0;
  effect.startScaleY = 7.0;
  const fs::path written = scratchFolder() / "blowin.fx";
  EXPECT_EQ(writeElement(effect, written),
            "<text_fx name=\"Blow In\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
            "apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" start_scaley=\"3\" "
            "start_scalex=\"7\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");
  auto* loaded =
      dynamic_cast<BlowInEffect*>(EffectRegistry::instance().loadEffectFile(PathString(written.string())));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->startScaleX, 3.0);
  EXPECT_EQ(loaded->startScaleY, 7.0);
  // The builders take the horizontal scale across.
  const auto built = buildClip(*loaded, "BlowIn37");
  ASSERT_NE(built->clip, nullptr);
  const LetterState start = clipStates(*built->clip).front();
  EXPECT_EQ(start.scaleX, 196608);
  EXPECT_EQ(start.scaleY, 458752);

  // Scales with more digits than two decimals survive a save and a load.
  for (const double scale : {2.345678901, 0.1 + 0.2, 1e-7}) {
    SCOPED_TRACE(scale);
    BlowInBounceEffect bounce;
    bounce.startScaleX = scale;
    bounce.startScaleY = -scale;
    const fs::path path = scratchFolder() / "blowinbounce.fx";
    writeElement(bounce, path);
    auto* reread = dynamic_cast<BlowInBounceEffect*>(
        EffectRegistry::instance().loadEffectFile(PathString(path.string())));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->startScaleX, scale);
    EXPECT_EQ(reread->startScaleY, -scale);
  }
}

// The pull is written with six significant digits and read back into its range.
TEST(StretchEffects, PullAmountRoundTripsAndBuildsInRange) {
  BuiltRegistry registry;
  PulledRightEffect effect;
  const fs::path written = scratchFolder() / "pulled.fx";
  EXPECT_EQ(writeElement(effect, written),
            "<text_fx name=\"Pulled Right\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
            "apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" pull_amount=\"10\" >\n"
            "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n");
  auto* loaded = dynamic_cast<PulledRightEffect*>(
      EffectRegistry::instance().loadEffectFile(PathString(written.string())));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->pullAmount, 10.0);
  // Kept as read; a build takes the pull within the largest scale.
  const struct {
    const char* attribute;
    double pull;
    double built;
  } cases[] = {
      {"pull_amount=\"2.5\"", 2.5, 2.5},
      {"pull_amount=\"1e300\"", 1e300, StepTableEffect::kMaxScale},
      {"pull_amount=\"-1e300\"", -1e300, -StepTableEffect::kMaxScale},
      {"pull_amount=\"nan\"", 10.0, 10.0},
      {"speed=\"500\"", 10.0, 10.0},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    BuiltRegistry fresh;
    auto* read = dynamic_cast<PulledLeftEffect*>(EffectRegistry::instance().loadEffectFile(
        PathString(writeFx("Pulled Left", c.attribute, "pull" + std::to_string(index++) + ".fx").string())));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->pullAmount, c.pull);
    EXPECT_EQ(heldForBuild(*read, read->pullAmount), c.built);
  }
  PulledLeftEffect copy;
  effect.pullAmount = 3.25;
  copy.copyParameters(effect);
  EXPECT_EQ(copy.pullAmount, 10.0);
  EXPECT_EQ(dynamic_cast<const PulledRightEffect*>(effect.clone().get())->pullAmount, 3.25);
}

// Every attribute of the new effects, huge, negative or no number, is kept as a number
// reads (no number keeps the value held), and a build takes it within its range; the two
// scales and the Frequency scale through the same rule.
TEST(StretchEffects, AttributesAreKeptAndBuiltWithinTheirRanges) {
  constexpr double kMax = StepTableEffect::kMaxScale;
  constexpr int32_t kFar = StepTableEffect::kMaxDistance;
  const struct {
    const char* attributes;
    int32_t speedMs;
    double scale;
    int32_t distance;
    int32_t startAt;
    // As built.
    int32_t builtSpeedMs;
    double builtScale;
    int32_t builtDistance;
    int32_t builtStartAt;
  } cases[] = {
      {"speed=\"99999999999\" start_scaley=\"1e300\" start_scalex=\"1e300\" frequency_scale=\"1e300\" "
       "distance=\"99999999\" start_at=\"99999999\"",
       std::numeric_limits<int32_t>::max(), 1e300, 99999999, 99999999, std::numeric_limits<int32_t>::max(),
       kMax, kFar, kFar},
      {"speed=\"-5\" start_scaley=\"-1e300\" start_scalex=\"-1e300\" frequency_scale=\"-1e300\" "
       "distance=\"-99999999\" start_at=\"-99999999\"",
       -5, -1e300, -99999999, -99999999, 0, -kMax, -kFar, -kFar},
      {"speed=\"750\" start_scaley=\"-2.5\" start_scalex=\"-2.5\" frequency_scale=\"-2.5\" distance=\"-40\" "
       "start_at=\"-5\"",
       750, -2.5, -40, -5, 750, -2.5, -40, -5},
      // No number, not a number, no end: the values held stay.
      {"start_scaley=\"nan\" start_scalex=\"inf\" frequency_scale=\"-inf\"", -1, 0, 100, 0, -1, 0, 100, 0},
      {"start_scaley=\"1e999\" start_scalex=\"NAN\" frequency_scale=\"nan(1)\"", -1, 0, 100, 0, -1, 0, 100,
       0},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    BuiltRegistry registry;
    const std::string stem = "ranges" + std::to_string(index++);
    auto* blow = dynamic_cast<BlowInEffect*>(EffectRegistry::instance().loadEffectFile(
        PathString(writeFx("Blow In", c.attributes, stem + "b.fx").string())));
    auto* frequency = dynamic_cast<FrequencyEffect*>(EffectRegistry::instance().loadEffectFile(
        PathString(writeFx("Frequency", c.attributes, stem + "f.fx").string())));
    auto* funnel = dynamic_cast<FunnelLeftEffect*>(EffectRegistry::instance().loadEffectFile(
        PathString(writeFx("Funnel Left", c.attributes, stem + "l.fx").string())));
    ASSERT_TRUE(blow && frequency && funnel);
    const bool held = c.speedMs == -1;
    EXPECT_EQ(blow->speedMs, held ? 1000 : c.speedMs);
    EXPECT_EQ(frequency->speedMs, held ? 200 : c.speedMs);
    EXPECT_EQ(blow->startScaleX, held ? 20.0 : c.scale);
    EXPECT_EQ(blow->startScaleY, held ? 20.0 : c.scale);
    EXPECT_EQ(frequency->frequencyScale, held ? 1.0 : c.scale);
    EXPECT_EQ(funnel->distance, c.distance);
    EXPECT_EQ(funnel->startAt, c.startAt);
    {
      const HeldParameters heldBlow(blow), heldFrequency(frequency), heldFunnel(funnel);
      EXPECT_EQ(blow->speedMs, held ? 1000 : c.builtSpeedMs);
      EXPECT_EQ(blow->startScaleX, held ? 20.0 : c.builtScale);
      EXPECT_EQ(frequency->frequencyScale, held ? 1.0 : c.builtScale);
      EXPECT_EQ(funnel->distance, c.builtDistance);
      EXPECT_EQ(funnel->startAt, c.builtStartAt);
    }
  }
}

// The extremes every attribute can hold, in one document of all the effects: the SWF
// movie parses strictly and the FLA document exports whole.
TEST(StretchEffects, ExtremeValuesExportMoviesThatParse) {
  // The longest speed makes a clip of tens of thousands of frames per letter: one effect
  // carries it, so the movie stays small enough to parse. Its 64,800 frames at 12 a second,
  // and the turn delay's 60,000, are about the most a sprite holds: a longer time refuses
  // the movie.
  expectExtremesExport(
      "Stretch_Extremes",
      {"Big Hop In", "Blow In", "Blow In Bounce", "Diagonal Stretch", "Elastic", "Frequency", "Funnel Down",
       "Funnel Left", "Funnel Right", "Funnel Up", "Hyper Stretch", "Low Scale", "Pull Back", "Pulled Left",
       "Pulled Right", "Scale In", "Cross", "Pump Stretch", "Rubber"},
      {"speed=\"5000\" start_scaley=\"-1e300\" start_scalex=\"1e300\" frequency_scale=\"1e300\" "
       "distance=\"-99999999\" start_at=\"99999999\" pull_amount=\"-1e300\" "
       "rubber_delay=\"5000000\"",
       "speed=\"-1\" start_scaley=\"1e300\" start_scalex=\"-1e300\" frequency_scale=\"-1e300\" "
       "distance=\"99999999\" start_at=\"-99999999\" pull_amount=\"1e300\" "
       "rubber_delay=\"-5\""},
      [](DocumentExport& fixture) {
        TextEffect* longest = EffectRegistry::instance().loadEffectFile(
            PathString(writeFx("Scale In", "speed=\"5400000\"", "longest.fx").string()));
        ASSERT_NE(longest, nullptr);
        fixture.addItem("A", 20, 160, 20).setEffect(longest->clone());
      });
}

// Clones and copies carry every parameter, the hidden swing distance included, and
// nothing passes between the classes of one set.
TEST(StretchEffects, ClonesKeepTheirParameters) {
  BlowInEffect blow;
  blow.speedMs = 1234;
  blow.startScaleX = 0.25;
  blow.startScaleY = 4.5;
  const auto blowCopy = blow.clone();
  const auto* blown = dynamic_cast<const BlowInEffect*>(blowCopy.get());
  ASSERT_NE(blown, nullptr);
  EXPECT_EQ(blown->speedMs, 1234);
  EXPECT_EQ(blown->startScaleX, 0.25);
  EXPECT_EQ(blown->startScaleY, 4.5);
  BlowInBounceEffect other;
  other.copyParameters(blow);
  EXPECT_EQ(other.startScaleX, 20.0);

  FunnelRightEffect funnel;
  funnel.distance = -7;
  funnel.startAt = 9;
  const auto funnelCopy = funnel.clone();
  const auto* copied = dynamic_cast<const FunnelRightEffect*>(funnelCopy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->distance, -7);
  EXPECT_EQ(copied->startAt, 9);
  EXPECT_EQ(copied->name, "Funnel Right");

  ElasticEffect elastic;
  elastic.swingDistance = 40;
  const auto elasticCopy = elastic.clone();
  EXPECT_EQ(dynamic_cast<const ElasticEffect*>(elasticCopy.get())->swingDistance, 40);
  FrequencyEffect frequency;
  frequency.frequencyScale = 0.5;
  EXPECT_EQ(dynamic_cast<const FrequencyEffect*>(frequency.clone().get())->frequencyScale, 0.5);
}

// The player shows each effect away from rest in its first frame (Frequency only pulses
// from its rest, Rubber waits at rest) and half way (Frequency at two heights in a row), and after the effect
// the letter stands exactly where "[None]" shows it: one batch for all of them.
TEST(StretchEffects, EveryStretchEffectComesToRestWhereNoneShowsTheLetter) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  NoneEffect none;
  const BatchJob restJob = stageMovieJob(none, folder / "Stretch_RestNone.swf", {30});

  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
    int frames;
    int middle;
    // Frequency starts with the letter whole and at rest, and pulses from there.
    bool startsAtRest = false;
  } cases[] = {
      {"BigHopIn", made<BigHopInEffect>(), 25, 12},
      {"BlowIn", made<BlowInEffect>(), 13, 6},
      // Growing back from a hundredth of its size.
      {"BlowInBounce", made<BlowInBounceEffect>(), 13, 11},
      {"DiagonalStretch", made<DiagonalStretchEffect>(), 13, 6},
      {"Elastic", made<ElasticEffect>(), 49, 24},
      // The peak of four times the height.
      {"Frequency", made<FrequencyEffect>(), 69, 58, true},
      {"FunnelDown", made<FunnelDownEffect>(), 13, 6},
      {"FunnelLeft", made<FunnelLeftEffect>(), 13, 6},
      {"FunnelRight", made<FunnelRightEffect>(), 13, 6},
      {"FunnelUp", made<FunnelUpEffect>(), 13, 6},
      {"HyperStretch", made<HyperStretchEffect>(), 7, 4},
      {"LowScale", made<LowScaleEffect>(), 13, 6},
      // At its farthest left after the second step.
      {"PullBack", made<PullBackEffect>(), 13, 8},
      {"PulledLeft", made<PulledLeftEffect>(), 13, 6},
      {"PulledRight", made<PulledRightEffect>(), 13, 6},
      {"ScaleIn", made<ScaleInEffect>(), 13, 6},
      {"Cross", made<CrossEffect>(), 25, 6},
      {"PumpStretch", made<PumpStretchEffect>(), 35, 12},
      // Stretched to its full height.
      {"Rubber", made<RubberEffect>(), 29, 18, true},
  };
  std::vector<BatchJob> jobs;
  for (const auto& c : cases) {
    auto effect = c.make();
    // Player frame f shows clip frame f - 1; the frame after the middle one shows the
    // next step of Frequency.
    jobs.push_back(stageMovieJob(*effect, folder / (std::string("Stretch_Rest") + c.name + ".swf"),
                                 {1, 1 + c.middle, 2 + c.middle, c.frames + 5}));
  }
  jobs.push_back(restJob);
  const std::vector<BatchResult> played = renderBatch(jobs);
  ASSERT_EQ(played.size(), jobs.size());
  const BatchResult& rest = played.back();
  ASSERT_TRUE(rest.ok) << rest.failure;
  ASSERT_GT(rest.frames.at(0).width, 0u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(played[i].ok) << played[i].failure;
    const std::vector<RenderedFrame>& shown = played[i].frames;
    ASSERT_EQ(shown.size(), 4u);
    if (!cases[i].startsAtRest) {
      EXPECT_NE(shown[0].rgb, rest.frames[0].rgb) << "start";
    }
    EXPECT_NE(shown[1].rgb, rest.frames[0].rgb) << "middle";
    EXPECT_NE(shown[0].rgb, shown[1].rgb) << "start and middle";
    if (std::string(cases[i].name) == "Frequency") {
      EXPECT_NE(shown[1].rgb, shown[2].rgb) << "next step";
      // Four times as tall as at rest.
      const auto peak = inkBox(shown[1]);
      const auto restBox = inkBox(rest.frames[0]);
      ASSERT_TRUE(peak && restBox);
      EXPECT_GT((*peak)[3] - (*peak)[1], 3 * ((*restBox)[3] - (*restBox)[1]));
    }
    // Half way through the first half only the copies of the letter show.
    if (std::string(cases[i].name) == "Cross") {
      EXPECT_TRUE(inkBox(shown[1]).has_value()) << "copies";
    }
    EXPECT_EQ(shown[3].rgb, rest.frames[0].rgb) << "after";
  }
}

}  // namespace
