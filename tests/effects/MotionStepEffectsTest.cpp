// The single-letter motion entrances written from step tables ("Bump" to "Wall Bang"):
// the effect clip's frames, placements and stop, the FLA keyframes that stand for its
// steps, the XML element and panel, and what the player shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ItemClipTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/bounce_motion_stretch/BumpEffect.h"
#include "effects/bounce_motion_stretch/ComeInEffect.h"
#include "effects/bounce_motion_stretch/FromBottomEffect.h"
#include "effects/bounce_motion_stretch/FromLeftEffect.h"
#include "effects/bounce_motion_stretch/FromRightEffect.h"
#include "effects/bounce_motion_stretch/FromTopEffect.h"
#include "effects/bounce_motion_stretch/JumpFallInEffect.h"
#include "effects/bounce_motion_stretch/MiniDropEffect.h"
#include "effects/bounce_motion_stretch/SquareZigZagEffect.h"
#include "effects/bounce_motion_stretch/StitchEffect.h"
#include "effects/bounce_motion_stretch/UTurnEffect.h"
#include "effects/bounce_motion_stretch/UpDownEffect.h"
#include "effects/bounce_motion_stretch/WallBangEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "swf/PlayerHarness.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The letter's whole placement: 16.16 matrix values as a player reads them (scales 1.0
// and skews 0 where the matrix leaves them out) and the alpha multiplier (256 opaque).
struct Placed {
  // Positions are in twips, a twentieth of a pixel. The defaults describe a letter at rest: at its
  // place, natural size, upright and opaque, which is why kRest is simply an empty Placed.
  int32_t x = 0;
  int32_t y = 0;
  int32_t scaleX = 0x10000;
  int32_t scaleY = 0x10000;
  int32_t skew0 = 0;
  int32_t skew1 = 0;
  int32_t alpha = 256;
  bool operator==(const Placed&) const = default;
};

// Lets a failed comparison print the two placements as numbers, since the test library would
// otherwise show the struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "(" << p.x << "," << p.y << " scale " << p.scaleX << "x" << p.scaleY << " skew " << p.skew0
             << "/" << p.skew1 << " alpha " << p.alpha << ")";
}

// Goes through the transform's own setAlpha, so that an expected value such as 0.7 is rounded to
// the stored multiplier exactly as in the movie.
int32_t alphaOf(double alpha) {
  SwfColorTransformWithAlpha transform;
  transform.setAlpha(alpha);
  return transform.alphaMultiplier;
}

// What makeSwfMatrix and an alpha give.
Placed swfState(int32_t x, int32_t y, double scaleX, double scaleY, double angle0, double angle1,
                double alpha = 1.0) {
  // The expected state is built with the same function that makes the effects' matrices.
  // Comparisons can then be exact, with no tolerance for fixed-point rounding.
  const auto m = TextEffect::makeSwfMatrix(x, y, scaleX, scaleY, angle0, angle1);
  Placed p;
  p.x = m->translateX;
  p.y = m->translateY;
  // Scales and skews are copied only when their flags are set. Otherwise the defaults of Placed
  // stand in, so a matrix that omits a scale of 1.0 compares equal to one that writes it.
  if (m->hasScale) {
    p.scaleX = m->scaleX;
    p.scaleY = m->scaleY;
  }
  if (m->hasRotate) {
    p.skew0 = m->rotateSkew0;
    p.skew1 = m->rotateSkew1;
  }
  // Full opacity is stated as 256 directly; lower values take the rounding of alphaOf.
  p.alpha = alpha < 1.0 ? alphaOf(alpha) : 256;
  return p;
}

// What a SWF tween that turns without the scale flag writes: a turn at natural size, its
// scales shrunk by the cosines as the skews grow by the sines.
Placed skewed(int32_t x, int32_t y, double angle0, double angle1, double alpha = 1.0) {
  return swfState(x, y, 1, 1, angle0, angle1, alpha);
}

// What makeFlaMatrix and an alpha give.
Placed flaShows(int32_t x, int32_t y, double scaleX, double scaleY, double angle0, double angle1,
                double alpha = 1.0) {
  // The fields are taken as they are, without looking at flags as swfState does, because a FLA
  // instance's matrix is compared field by field in flaPlaced.
  const auto m = TextEffect::makeFlaMatrix(x, y, scaleX, scaleY, angle0, angle1);
  Placed p;
  p.x = m->translateX;
  p.y = m->translateY;
  p.scaleX = m->scaleX;
  p.scaleY = m->scaleY;
  p.skew0 = m->rotateSkew0;
  p.skew1 = m->rotateSkew1;
  p.alpha = alpha < 1.0 ? alphaOf(alpha) : 256;
  return p;
}

// Applies one placement to the running state. The two parts behave differently: a matrix replaces
// the whole transform, while a missing matrix or colour transform leaves the previous one in
// force.
void apply(Placed& state, const PlaceObject2Tag& place) {
  if (const SwfMatrix* m = place.matrix()) {
    state.x = m->translateX;
    state.y = m->translateY;
    // A matrix without the scale flag means natural size, not "as before", so the scale has to be
    // reset here. The skews two lines on follow the same rule.
    state.scaleX = m->hasScale ? m->scaleX : 0x10000;
    state.scaleY = m->hasScale ? m->scaleY : 0x10000;
    state.skew0 = m->hasRotate ? m->rotateSkew0 : 0;
    state.skew1 = m->hasRotate ? m->rotateSkew1 : 0;
  }
  // Without a colour transform the alpha carries over. "Wall Bang" depends on it: its third step
  // writes none, and the letter must still read as half transparent.
  if (const SwfColorTransformWithAlpha* t = place.colorTransform()) state.alpha = t->alphaMultiplier;
}

// The letter at the depth frame by frame.
std::vector<Placed> placedStates(const DefineSpriteTag& clip, uint16_t depth) {
  // Sized by the frame count the clip declares and indexed by frame. Should the clip hold fewer
  // ShowFrame tags than that, the remaining entries would read as a letter at rest.
  std::vector<Placed> states(static_cast<size_t>(clip.frameCount()));
  Placed state;
  int frame = 0;
  for (const auto& tag : clip.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      // The snapshot is taken at ShowFrame, after the frame's placements have been applied. The
      // bound keeps surplus ShowFrame tags from writing past the declared count.
      if (frame < static_cast<int>(states.size())) states[static_cast<size_t>(frame)] = state;
      ++frame;
      continue;
    }
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get());
    // Only placements are followed. A removal at this depth would not show in the states, so this
    // helper suits clips that keep their letter to the end.
    if (place != nullptr && place->depth == depth) apply(state, *place);
  }
  return states;
}

// Frames holding a placement at the depth.
std::vector<int> placementFrames(const DefineSpriteTag& clip, uint16_t depth) {
  std::vector<int> frames;
  for (const FrameTag& entry : framedTags(clip)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    // Comparing with the last entry lists a frame once even if it holds several placements at the
    // depth. This works because the tags come in frame order.
    if (place != nullptr && place->depth == depth && (frames.empty() || frames.back() != entry.frame))
      frames.push_back(entry.frame);
  }
  return frames;
}

// Gives the first placement at the depth in the frame, or null when the frame only holds the
// letter. The pointer leads into the clip, so the movie it was read from must outlive it.
const PlaceObject2Tag* placementIn(const DefineSpriteTag& clip, uint16_t depth, int frame) {
  for (const FrameTag& entry : framedTags(clip)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place != nullptr && place->depth == depth && entry.frame == frame) return place;
  }
  return nullptr;
}

Placed flaPlaced(const CPicSprite& instance) {
  Placed p;
  p.x = instance.x();
  p.y = instance.y();
  p.scaleX = instance.matrix().scaleX;
  p.scaleY = instance.matrix().scaleY;
  p.skew0 = instance.matrix().rotateSkew0;
  p.skew1 = instance.matrix().rotateSkew1;
  // The alpha is read only when the instance has a colour effect; without one it counts as opaque,
  // matching a SWF placement that has no colour transform.
  if (instance.colorMode() != CPicSprite::kNoColorEffect) p.alpha = instance.colorTransform().alphaMultiplier;
  return p;
}

// One FLA keyframe before the stop keyframe: its span, tween options (kPlain: not
// tweened), ease, whether its instance is "ltr", and its colour mode.
struct Key {
  // A negative marker, outside the option values the cases use, for a keyframe that holds or snaps
  // instead of tweening.
  static constexpr int kPlain = -1;
  // The number of frames the keyframe covers, counting its own.
  int32_t span;
  int options;
  // Given with the opposite sign to the stored value: a key of 80 is matched by a stored ease of
  // -80.
  int ease = 0;
  // True for the first keyframe of a symbol and false for the later ones, whose instances must
  // have an empty name.
  bool named = false;
  // The mode is compared exactly, so an alpha effect and a full transform count as different even
  // where they show the same opacity.
  uint16_t colorMode = CPicSprite::kNoColorEffect;
};
constexpr uint16_t kTransform = CPicSprite::kTransformColorMode;
constexpr uint16_t kAlphaMode = CPicSprite::kAlphaColorMode;

// A FLA keyframe whose instance shows otherwise than the SWF clip in the frame it starts.
struct FlaOwn {
  // Zero-based index into the symbol's keyframes, the same count as the keys: 2 is the third
  // keyframe.
  size_t keyframe;
  Placed shows;
};

// One effect at one speed, checked twice: against the SWF clip it writes and against the FLA
// symbol it builds. The frame numbers in it hold for the test stage's 12 fps.
struct MotionCase {
  const char* label;
  // A factory, not an effect, because building an item leaves ids and frame counts in the effect
  // and each build under test should start from a new one.
  std::function<std::unique_ptr<TextEffect>()> make;
  // The start of the FLA symbol's name; "_FX" and the number of the item follow it.
  const char* stem;
  // The clip's length including the last frame, which holds the stop.
  int clipFrames;
  // What itemFrames must be after the build. It is not simply the clip's length less one: "Mini
  // Drop" counts 3 for a clip of 5 frames and "U Turn" 24 for one of 26, as their snap and turn
  // frames are not counted.
  int32_t durationFrames;
  int32_t durationMs;
  uint16_t depth;
  // The letter in chosen frames of the clip.
  std::vector<std::pair<int, Placed>> states;
  // The tweened or held keyframes in order, without the closing stop keyframe. Steps that get no
  // frames at a short speed are left out, so the list can be empty.
  std::vector<Key> keys;
  // Exceptions to the rule that a FLA keyframe shows what the SWF clip shows in its first frame.
  // Empty where the two agree throughout.
  std::vector<FlaOwn> flaOwn = {};
  // Whether the FLA symbol's first layer stays empty.
  bool emptyFirstLayer = false;
};

template <class Effect>
std::function<std::unique_ptr<TextEffect>()> distanceAt(int32_t speedMs, int32_t distance) {
  // The values are captured by copy because the factory is stored in a table and called long after
  // this function has returned.
  return [=] {
    auto effect = std::make_unique<Effect>();
    effect->speedMs = speedMs;
    effect->distance = distance;
    return std::unique_ptr<TextEffect>(std::move(effect));
  };
}

// A stage width and height in twips, 20 to the pixel: the distance from which the "From ..."
// entrances start.
constexpr int32_t kW = kStageWidthPx * 20;
constexpr int32_t kH = kStageHeightPx * 20;
// The font size in twips.
constexpr int32_t kS = kFontSize * 20;
// The end state of the effects in the table: a default Placed, at the letter's own place with
// nothing applied.
const Placed kRest{};

const std::vector<MotionCase>& motionCases() {
  constexpr int P = Key::kPlain;
  // Built once and shared by the tests that walk it. In each case the spans of the keys add up to
  // the clip's frames less the stop frame: "Bump" has 4 + 4 + 2 = 10 of 11, "Jump Fall In" 6 + 6 +
  // 12 + 6 + 1 + 12 = 43 of 44. The cases with n = 0 or n = 1 pin down what is left when a speed
  // is too short for all the steps.
  static const std::vector<MotionCase> cases = {
      // Waits at -trunc(0.6 S) for m = 4 frames, two pixels past its place at frame 8.
      {"Bump",
       at<BumpEffect>(500),
       "Bump",
       11,
       10,
       850,
       1,
       {{0, swfState(-240, 0, 1, 1, 0, 0)},
        {4, swfState(-240, 0, 1, 1, 0, 0)},
        {8, swfState(40, 0, 1, 1, 0, 0)},
        {10, kRest}},
       {{4, P, 0, true}, {4, 4}, {2, 4}}},
      // n = 1: m = 0, so the wait and the slide past get no frames.
      {"Bump n=1",
       at<BumpEffect>(100),
       "Bump",
       2,
       1,
       170,
       1,
       {{1, kRest}},
       {{1, 4, 0, true}},
       // The first keyframe made is that of the settling, which starts two pixels right.
       {{0, flaShows(40, 0, 1, 1, 0, 0)}}},
      {"Come In",
       at<ComeInEffect>(1000),
       "ComeIn",
       14,
       13,
       1000,
       1,
       {{0, swfState(400, -200, 0.8, 0.8, 0, -80, 0.5)}, {13, kRest}},
       {{13, 6, 0, true, kAlphaMode}}},
      {"From Bottom",
       at<FromBottomEffect>(1000),
       "FromBottom",
       13,
       12,
       1000,
       1,
       {{0, swfState(0, kH, 1, 1, 0, 0, 0.0)}, {12, kRest}},
       {{12, 4, 80, true, kTransform}},
       {},
       true},
      {"From Left",
       at<FromLeftEffect>(1000),
       "FromLeft",
       13,
       12,
       1000,
       1,
       {{0, swfState(-kW, 0, 1, 1, 0, 0, 0.0)}, {12, kRest}},
       {{12, 4, 80, true, kTransform}},
       {},
       true},
      {"From Right",
       at<FromRightEffect>(1000),
       "FromRight",
       13,
       12,
       1000,
       1,
       {{0, swfState(kW, 0, 1, 1, 0, 0, 0.0)}, {12, kRest}},
       {{12, 4, 80, true, kTransform}},
       {},
       true},
      {"From Top",
       at<FromTopEffect>(1000),
       "FromTop",
       13,
       12,
       1000,
       1,
       {{0, swfState(0, -kH, 1, 1, 0, 0, 0.0)}, {12, kRest}},
       {{12, 4, 80, true, kTransform}},
       {},
       true},
      // n = 0: the one frame shows the letter at rest, not invisible a stage away.
      {"From Bottom n=0", at<FromBottomEffect>(40), "FromBottom", 1, 0, 40, 1, {{0, kRest}}, {}, {}, true},
      // Steps of 6, 6, 12 and 6 frames, the reposition in frame 31, the return in 12.
      {"Jump Fall In",
       at<JumpFallInEffect>(1000),
       "JumpFallIn",
       44,
       43,
       3501,
       1,
       {{0, swfState(-kW, 0, 1, 1, 0, 0, 0.0)},
        {6, swfState(-1200, 0, 1, 1, 0, 0)},
        {12, skewed(-200, -1000, 15, 15)},
        {24, kRest},
        // The drift keeps the letter's size in SWF.
        {30, skewed(200, 1000, -5, -5, 0.0)},
        {31, swfState(-400, -2000, 2, 2, 0, 0, 0.0)},
        {43, kRest}},
       {{6, 4, 0, true, kTransform},
        {6, 4, 80},
        {12, 4, -80},
        {6, 4},
        {1, P, 0, false, kTransform},
        {12, 2, 80, false, kTransform}},
       // The FLA keyframes turn the letter whole; in FLA the drift ends at a fifth of the size.
       {{2, flaShows(-200, -1000, 1, 1, 15, 15)}, {4, flaShows(200, 1000, 0.2, 0.2, -5, -5, 0.0)}}},
      // F = 1: h = 0, so the slide, the hop and the drift get no frames.
      {"Jump Fall In F=1",
       at<JumpFallInEffect>(100),
       "JumpFallIn",
       4,
       3,
       351,
       1,
       {{2, swfState(-400, -2000, 2, 2, 0, 0, 0.0)}, {3, kRest}},
       {{1, 4, -80, true}, {1, P, 0, false, kTransform}, {1, 2, 80, false, kTransform}},
       {{0, flaShows(-200, -1000, 1, 1, 15, 15)}, {1, flaShows(200, 1000, 0.2, 0.2, -5, -5, 0.0)}}},
      // Lands turned at (x1, 0) in frame 3, snaps upright in frame 4.
      {"Mini Drop",
       at<MiniDropEffect>(200),
       "MiniDrop",
       5,
       3,
       400,
       1,
       {{0, swfState(0, -160, 1, 1, 0, 0, 0.0)}, {3, skewed(40, 0, 15, 15)}, {4, kRest}},
       {{3, 4, 0, true, kTransform}, {1, P}},
       {{1, flaShows(40, 0, 1, 1, 15, 15)}}},
      {"Mini Drop n=0",
       at<MiniDropEffect>(40),
       "MiniDrop",
       3,
       1,
       80,
       1,
       {{1, skewed(40, 0, 15, 15)}, {2, kRest}},
       {{1, 4, 0, true, kTransform}, {1, P}},
       {{1, flaShows(40, 0, 1, 1, 15, 15)}}},
      {"Square Zig Zag",
       distanceAt<SquareZigZagEffect>(500, 30),
       "SquareZigZag",
       97,
       96,
       8000,
       1,
       {{0, swfState(0, -300, 0.75, 0.75, 0, 0, 0.9)},
        {6, swfState(0, -600, 0.25, 0.25, 0, 0, 0.5)},
        {18, swfState(600, -600, 0.25, 0.25, 0, 0, 0.5)},
        {24, swfState(300, 0, 0.75, 0.75, 0, 0, 0.9)},
        {30, swfState(600, 0, 0.25, 0.25, 0, 0, 0.5)},
        {54, swfState(0, 600, 0.25, 0.25, 0, 0, 0.5)},
        {78, swfState(-600, 0, 0.25, 0.25, 0, 0, 0.5)},
        {90, swfState(-600, -600, 0.25, 0.25, 0, 0, 0.5)},
        {96, kRest}},
       std::vector<Key>(16, Key{6, 2, 0, true, kTransform})},
      // A negative distance mirrors the path through the letter's place.
      {"Square Zig Zag mirrored",
       distanceAt<SquareZigZagEffect>(500, -30),
       "SquareZigZag",
       97,
       96,
       8000,
       1,
       {{0, swfState(0, 300, 0.75, 0.75, 0, 0, 0.9)},
        {18, swfState(-600, 600, 0.25, 0.25, 0, 0, 0.5)},
        {96, kRest}},
       std::vector<Key>(16, Key{6, 2, 0, true, kTransform})},
      {"Square Zig Zag n=0",
       distanceAt<SquareZigZagEffect>(40, 30),
       "SquareZigZag",
       1,
       0,
       640,
       1,
       {{0, kRest}},
       {}},
      {"Stitch",
       at<StitchEffect>(400),
       "Stitch",
       21,
       20,
       1600,
       1,
       {{0, swfState(0, -2000, 0.2, 1, 0, 0, 0.0)},
        {5, swfState(0, 400, 0.2, 1, 0, 0)},
        {10, swfState(0, -400, 0.2, 1, 0, 0)},
        {15, swfState(0, 400, 0.2, 1, 0, 0)},
        {20, kRest}},
       {{5, 4, 0, true, kAlphaMode}, {5, 4}, {5, 4}, {5, 2}}},
      // Steps of 12, 12, 24, 12 and 12 frames at depth 2.
      {"Up Down",
       distanceAt<UpDownEffect>(1000, 50),
       "UpDown",
       73,
       72,
       6000,
       2,
       {{0, swfState(0, 0, 1, 1, 0, 0, 0.0)},
        {12, swfState(0, -1000, 1, 1, 0, 0)},
        {24, swfState(0, -1000, 1, 1, 180, 180)},
        {48, swfState(0, 1000, 1, 1, 180, 180)},
        {60, swfState(0, 1000, 1, 1, 0, 0)},
        {72, kRest}},
       {{12, 4, 100, true, kAlphaMode}, {12, 4}, {24, 4, 100}, {12, 4}, {12, 4, 100}}},
      {"Up Down downward",
       distanceAt<UpDownEffect>(1000, -50),
       "UpDown",
       73,
       72,
       6000,
       2,
       {{12, swfState(0, 1000, 1, 1, 0, 0)}, {72, kRest}},
       {{12, 4, 100, true, kAlphaMode}, {12, 4}, {24, 4, 100}, {12, 4}, {12, 4, 100}}},
      // Mirrored and faint, a sliver four font sizes right, the turn in frame 13.
      {"U Turn",
       at<UTurnEffect>(1000),
       "UTurn",
       26,
       24,
       2000,
       1,
       {{0, swfState(0, -800, 1, 1, 180, 0, 0.2)},
        {12, swfState(1600, -400, 0.01, 1, 180, 0, 0.5)},
        {13, swfState(1600, -400, 0.01, 1, 0, 0, 0.7)},
        {25, kRest}},
       {{12, 2, 0, true, kAlphaMode}, {1, P, 0, false, kAlphaMode}, {12, 2, 0, false, kAlphaMode}}},
      // n = 0: the turn frame, where the letter comes to rest.
      {"U Turn n=0",
       at<UTurnEffect>(40),
       "UTurn",
       2,
       0,
       80,
       1,
       {{0, swfState(0, -800, 1, 1, 180, 0, 0.2)}, {1, kRest}},
       {{1, P, 0, true, kAlphaMode}},
       {{0, flaShows(1600, -400, 0.01, 1, 180, 0, 0.5)}}},
      {"Wall Bang",
       at<WallBangEffect>(500),
       "WallBang",
       25,
       24,
       2000,
       1,
       {{0, swfState(1200, 0, 1, 3, 0, 65, 0.0)},
        {6, swfState(-800, -400, 1, 3, 0, -65)},
        {12, swfState(400, 200, 1, 2, 0, 65, 0.5)},
        // Half transparent until the last step.
        {18, swfState(0, 0, 0.5, 1, 0, 0, 0.5)},
        {24, kRest}},
       {{6, 6, 0, true, kAlphaMode}, {6, 6}, {6, 6, 0, false, kAlphaMode}, {6, 2}},
       // In FLA the letter is opaque again by the end of the third step.
       {{3, swfState(0, 0, 0.5, 1, 0, 0)}}},
      {"Wall Bang n=0", at<WallBangEffect>(40), "WallBang", 1, 0, 160, 1, {{0, kRest}}, {}},
  };
  return cases;
}

TEST(MotionStepEffects, EffectClipsPlaceTheLetterStepByStepAndStop) {
  const fs::path folder = scratchFolder();
  // A running number in the file name keeps the movies of the cases apart; several cases share a
  // stem.
  int index = 0;
  for (const MotionCase& c : motionCases()) {
    SCOPED_TRACE(c.label);
    SmallItem item;
    auto effect = c.make();
    const fs::path path = folder / ("MotionStep_Clip" + std::to_string(index++) + ".swf");
    ASSERT_NE(writeStageMovie(item, *effect, path), 0);
    ASSERT_NE(effect->effectClipId, 0);
    // Read after the movie is written, since the frame count follows from the movie's frame rate.
    EXPECT_EQ(effect->itemFrames, c.durationFrames);
    EXPECT_EQ(effect->durationMs(), c.durationMs);
    ReadMovie movie(path);
    const DefineSpriteTag* clip = movie.sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), c.clipFrames);
    // Exactly one stop, in the last frame. A stop any earlier would freeze the letter short of its
    // place, and none would make the clip loop.
    EXPECT_EQ(stopFrames(*clip), std::vector<int>{c.clipFrames - 1});

    // Frame 0 places the letter clip as "ltr" at the effect's depth, nothing else.
    const std::vector<FrameTag> tags = framedTags(*clip);
    ASSERT_FALSE(tags.empty());
    // The tags come in the order they were written, so the front one has to be the letter's first
    // placement.
    const auto* first = dynamic_cast<const PlaceObject2Tag*>(tags.front().tag);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->depth, c.depth);
    EXPECT_EQ(first->characterId(), effect->letterClipId);
    EXPECT_EQ(first->name, "ltr");
    for (const FrameTag& entry : tags) {
      if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
        EXPECT_EQ(place->depth, c.depth) << "frame " << entry.frame;
        if (place != first) {
          // Later placements must carry the move flag, which changes the instance already at the
          // depth. The one instance named "ltr" then lasts through the whole clip.
          EXPECT_TRUE(place->move) << "frame " << entry.frame;
        }
      }
    }
    const std::vector<Placed> states = placedStates(*clip, c.depth);
    for (const auto& [frame, expected] : c.states) {
      // Stops the test before an index past the clip's end when the clip turns out shorter than
      // the table says.
      ASSERT_LT(frame, static_cast<int>(states.size()));
      EXPECT_EQ(states[static_cast<size_t>(frame)], expected) << "frame " << frame;
    }
  }
}

// The FLA symbol: the "Letter" layer with a keyframe per step that has frames, each
// showing the state the SWF clip shows where it starts, then a one-frame "stop();"
// keyframe at rest. A second item's build makes a second symbol.
TEST(MotionStepEffects, FlaKeyframesStandForTheSteps) {
  const fs::path folder = scratchFolder();
  int index = 0;
  for (const MotionCase& c : motionCases()) {
    SCOPED_TRACE(c.label);
    SmallItem swfItem;
    // The SWF clip is built first, with an effect of its own, and serves as the reference for the
    // states the keyframes must show.
    auto swfEffect = c.make();
    const fs::path path = folder / ("MotionStep_Fla" + std::to_string(index++) + ".swf");
    ASSERT_NE(writeStageMovie(swfItem, *swfEffect, path), 0);
    ReadMovie movie(path);
    const DefineSpriteTag* clip = movie.sprite(swfEffect->effectClipId);
    ASSERT_NE(clip, nullptr);
    const std::vector<Placed> states = placedStates(*clip, c.depth);

    FlaDocument document(FlaFormat::V7);
    // The same frame rate and stage as the SWF movie, so that spans and stage-sized distances can
    // be compared number for number.
    document.setFrameRate(kFps);
    document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
    SmallItem first("A", 0);
    SmallItem second("A", 1);
    first.fonts.addFlaLetterSymbols(document);
    // The second item uses the first one's fonts, as it is their letter symbols that were added to
    // the document. Both items then refer to the same symbols.
    second.source.fonts = &first.fonts;
    auto effect = c.make();
    ASSERT_NE(effect->buildFlaItem(first.item, first.source, document), 0);
    // Kept aside because the second build puts its own symbol's id into effectClipId.
    const uint16_t firstClip = effect->effectClipId;
    ASSERT_NE(effect->buildFlaItem(second.item, second.source, document), 0);
    ASSERT_NE(effect->effectClipId, firstClip);
    ASSERT_NE(document.findSymbol(effect->effectClipId), nullptr);
    // The number in the name is the item's, 0 or 1 as given to SmallItem above, which keeps the
    // two symbols' names distinct.
    EXPECT_EQ(document.findSymbol(effect->effectClipId)->name(), std::string(c.stem) + "_FX1");

    const FlaSymbol* symbol = document.findSymbol(firstClip);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->name(), std::string(c.stem) + "_FX0");
    const auto& layers = symbol->timeline()->layers();
    ASSERT_EQ(layers.size(), c.emptyFirstLayer ? 2u : 1u);
    // For the "From ..." entrances the symbol has two layers, and the letter is on the second. The
    // first must have no keyframes at all, not merely an empty one.
    if (c.emptyFirstLayer) {
      EXPECT_TRUE(layers[0]->frames().empty());
      EXPECT_NE(layers[0]->name(), "Letter");
    }
    // The letter's layer is the last one in both arrangements.
    const CPicLayer& layer = *layers.back();
    EXPECT_EQ(layer.name(), "Letter");
    EXPECT_EQ(layer.countFrames(), c.clipFrames);
    const auto& keyframes = layer.frames();
    // One more than the keys, for the closing stop keyframe. With no keys that keyframe is the
    // only one.
    ASSERT_EQ(keyframes.size(), c.keys.size() + 1);
    // The frame at which the current keyframe starts: the sum of the spans before it.
    int frame = 0;
    for (size_t k = 0; k < keyframes.size(); ++k) {
      SCOPED_TRACE("keyframe " + std::to_string(k + 1));
      const CPicFrame& keyframe = *keyframes[k];
      ASSERT_EQ(keyframe.sprites().size(), 1u);
      const CPicSprite& instance = *keyframe.sprites()[0];
      // The id is read after both builds while the instances are in the first symbol, so this also
      // requires the second build to have used the same letter symbol.
      EXPECT_EQ(instance.symbolId(), effect->letterClipId);
      if (k < c.keys.size()) {
        const Key& key = c.keys[k];
        EXPECT_EQ(keyframe.frameSpan(), key.span);
        EXPECT_EQ(keyframe.motionTween(), key.options == Key::kPlain ? 0 : 1);
        // The options mean something only on a tweened keyframe and are not checked on the others.
        if (key.options != Key::kPlain) {
          EXPECT_EQ(keyframe.tweenOptions(), key.options);
        }
        // The file keeps the ease with its sign turned, hence the minus: a stored -80 matches a
        // key of 80.
        EXPECT_EQ(-keyframe.storedEase(), key.ease);
        EXPECT_EQ(instance.name(), key.named ? "ltr" : "");
        EXPECT_EQ(instance.colorMode(), key.colorMode);
        EXPECT_TRUE(keyframe.script().lines().empty());
      } else {
        EXPECT_EQ(keyframe.frameSpan(), 1);
        EXPECT_EQ(keyframe.motionTween(), 0);
        // The name belongs to the first keyframe. That is the stop keyframe itself when the speed
        // leaves no steps, as in "Square Zig Zag n=0".
        EXPECT_EQ(instance.name(), k == 0 ? "ltr" : "");
        EXPECT_EQ(keyframe.script().lines(), std::vector<std::string>{"stop();"});
      }
      // A keyframe is matched with the SWF state in the frame it starts at. The keyframes of
      // "Bump" start at 0, 4, 8 and 10, the same four frames its table lists.
      Placed expected = states.at(static_cast<size_t>(frame));
      for (const FlaOwn& own : c.flaOwn) {
        // Replaces the SWF state where the table gives the keyframe one of its own, such as the
        // tilted letter at natural size in "Jump Fall In".
        if (own.keyframe == k) expected = own.shows;
      }
      EXPECT_EQ(flaPlaced(instance), expected);
      frame += keyframe.frameSpan();
    }
  }
}

// The frames that only hold the letter get no tags; the step without a move leaves the
// translation alone.
TEST(MotionStepEffects, HoldsWriteNothingAndMovesAreLeftOutWhereTheStepsSaySo) {
  const fs::path folder = scratchFolder();
  {
    SmallItem item;
    BumpEffect bump;
    const fs::path path = folder / "MotionStep_BumpHold.swf";
    ASSERT_NE(writeStageMovie(item, bump, path), 0);
    ReadMovie movie(path);
    const DefineSpriteTag* clip = movie.sprite(bump.effectClipId);
    ASSERT_NE(clip, nullptr);
    // At the default speed the letter waits until frame 4, so frames 1 to 4 have no placement.
    // From frame 5 each frame has one, up to the rest in frame 10.
    EXPECT_EQ(placementFrames(*clip, 1), (std::vector<int>{0, 5, 6, 7, 8, 9, 10}));
  }
  {
    SmallItem item;
    WallBangEffect bang;
    const fs::path path = folder / "MotionStep_WallBangWiden.swf";
    ASSERT_NE(writeStageMovie(item, bang, path), 0);
    ReadMovie movie(path);
    const DefineSpriteTag* clip = movie.sprite(bang.effectClipId);
    ASSERT_NE(clip, nullptr);
    // The third step writes no colour transform: the letter keeps half its opacity.
    for (int frame = 13; frame <= 18; ++frame) {
      const PlaceObject2Tag* place = placementIn(*clip, 1, frame);
      ASSERT_NE(place, nullptr) << frame;
      // With no transform written, the alpha of 0.5 reached in frame 12 stays in force up to frame
      // 18.
      EXPECT_EQ(place->colorTransform(), nullptr) << frame;
    }
    // The last step, frames 19 to 24, only widens the letter. A SWF matrix has a translation in
    // any case, so the check is that it stays at the zero the third step ended on.
    for (int frame = 19; frame <= 24; ++frame) {
      const PlaceObject2Tag* place = placementIn(*clip, 1, frame);
      ASSERT_NE(place, nullptr) << frame;
      ASSERT_NE(place->matrix(), nullptr) << frame;
      EXPECT_EQ(place->matrix()->translateX, 0) << frame;
      EXPECT_EQ(place->matrix()->translateY, 0) << frame;
    }
  }
  {
    // Mini Drop snaps with an identity matrix and keeps the alpha the fall ended at.
    SmallItem item;
    MiniDropEffect drop;
    const fs::path path = folder / "MotionStep_MiniDropSnap.swf";
    ASSERT_NE(writeStageMovie(item, drop, path), 0);
    ReadMovie movie(path);
    const DefineSpriteTag* clip = movie.sprite(drop.effectClipId);
    ASSERT_NE(clip, nullptr);
    // The fall takes frames 0 to 3 at the default speed, which makes frame 4 the snap.
    const PlaceObject2Tag* snap = placementIn(*clip, 1, 4);
    ASSERT_NE(snap, nullptr);
    EXPECT_TRUE(snap->move);
    // Moving without naming a character changes the letter in place; it does not put a new
    // instance there.
    EXPECT_FALSE(snap->characterSet());
    ASSERT_NE(snap->matrix(), nullptr);
    // Compared with what setIdentity itself produces, so the test does not fix whether an identity
    // matrix writes its scales or leaves them out.
    SwfMatrix identity;
    identity.setIdentity();
    EXPECT_EQ(snap->matrix()->hasScale, identity.hasScale);
    EXPECT_EQ(snap->matrix()->scaleX, identity.scaleX);
    EXPECT_EQ(snap->matrix()->scaleY, identity.scaleY);
    EXPECT_FALSE(snap->matrix()->hasRotate);
    // The snap writes no colour transform, which leaves the letter as opaque as the fall made it.
    EXPECT_EQ(snap->colorTransform(), nullptr);
  }
}

// The start placements that only move the letter write a translation alone; the others
// carry their scales, also at natural size.
TEST(MotionStepEffects, StartPlacementsCarryScalesWhereTheTablesSaySo) {
  const fs::path folder = scratchFolder();
  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
    // Whether the first placement's matrix has the scale flag, regardless of the values behind it.
    bool hasScale;
  } cases[] = {
      {"Bump", at<BumpEffect>(500), false},
      {"From Top", at<FromTopEffect>(1000), false},
      {"Jump Fall In", at<JumpFallInEffect>(1000), false},
      {"Mini Drop", at<MiniDropEffect>(200), false},
      {"Up Down", distanceAt<UpDownEffect>(1000, 50), true},
      {"Square Zig Zag", distanceAt<SquareZigZagEffect>(500, 30), true},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmallItem item;
    auto effect = c.make();
    const fs::path path = folder / ("MotionStep_Start" + std::to_string(index++) + ".swf");
    ASSERT_NE(writeStageMovie(item, *effect, path), 0);
    ReadMovie movie(path);
    const DefineSpriteTag* clip = movie.sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    const std::vector<FrameTag> tags = framedTags(*clip);
    ASSERT_FALSE(tags.empty());
    const auto* first = dynamic_cast<const PlaceObject2Tag*>(tags.front().tag);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->matrix(), nullptr);
    // The flag is read directly because the state comparison cannot see it: placedStates gives 1.0
    // both for a scale left out and for one written at natural size.
    EXPECT_EQ(first->matrix()->hasScale, c.hasScale);
  }
}

// The longest speed a project can hold ends where a sprite's frames end, also for the
// clips with holds and placements of their own.
TEST(MotionStepEffects, LongestSpeedStopsAtTheFrameLimit) {
  const fs::path folder = scratchFolder();
  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
  } cases[] = {
      {"Bump", at<BumpEffect>(2147483647)},
      {"Jump Fall In", at<JumpFallInEffect>(2147483647)},
      {"Mini Drop", at<MiniDropEffect>(2147483647)},
      {"U Turn", at<UTurnEffect>(2147483647)},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmallItem item;
    auto effect = c.make();
    const fs::path path = folder / ("MotionStep_Longest" + std::to_string(index++) + ".swf");
    ASSERT_NE(writeStageMovie(item, *effect, path), 0);
    ReadMovie movie(path);
    const DefineSpriteTag* clip = movie.sprite(effect->effectClipId);
    ASSERT_NE(clip, nullptr);
    // 2147483647 ms at 12 fps would be more than 25 million frames. The frame count of a sprite is
    // a 16-bit field, so the clip has to end at 65535.
    EXPECT_EQ(clip->frameCount(), 65535);
    // The stop moves with the limit to the last frame that exists, index 65534.
    EXPECT_EQ(stopFrames(*clip), std::vector<int>{65534});
  }
}

struct XmlCase {
  const char* name;
  // Makes the effect with the defaults of its class, which the round trip compares with an element
  // that leaves them out.
  std::function<std::unique_ptr<TextEffect>()> make;
  int32_t defaultSpeed;
  int32_t defaultDelay;
  // The distance's default; nullopt for the classes without one.
  std::optional<int32_t> defaultDistance;
};

// Casting to a reference throws for an effect of another class, so a wrong type ends the test with
// an error and no stray memory is read.
int32_t speedOf(const TextEffect& effect) {
  return dynamic_cast<const StepTableEffect&>(effect).speedMs;
}
// Meant for the classes whose case has a default distance; the callers check for that first.
int32_t distanceOf(const TextEffect& effect) {
  return dynamic_cast<const StepTableEffect&>(effect).distance;
}

const std::vector<XmlCase>& xmlCases() {
  static const std::vector<XmlCase> cases = {
      {"Bump", [] { return std::make_unique<BumpEffect>(); }, 500, 200, std::nullopt},
      {"Come In", [] { return std::make_unique<ComeInEffect>(); }, 1000, 200, std::nullopt},
      {"From Bottom", [] { return std::make_unique<FromBottomEffect>(); }, 1000, 500, std::nullopt},
      {"From Left", [] { return std::make_unique<FromLeftEffect>(); }, 1000, 500, std::nullopt},
      {"From Right", [] { return std::make_unique<FromRightEffect>(); }, 1000, 500, std::nullopt},
      {"From Top", [] { return std::make_unique<FromTopEffect>(); }, 1000, 500, std::nullopt},
      {"Jump Fall In", [] { return std::make_unique<JumpFallInEffect>(); }, 1000, 500, std::nullopt},
      {"Mini Drop", [] { return std::make_unique<MiniDropEffect>(); }, 200, 200, std::nullopt},
      {"Square Zig Zag", [] { return std::make_unique<SquareZigZagEffect>(); }, 500, 300, 30},
      {"Stitch", [] { return std::make_unique<StitchEffect>(); }, 400, 400, std::nullopt},
      {"Up Down", [] { return std::make_unique<UpDownEffect>(); }, 1000, 500, 50},
      {"U Turn", [] { return std::make_unique<UTurnEffect>(); }, 1000, 200, std::nullopt},
      {"Wall Bang", [] { return std::make_unique<WallBangEffect>(); }, 500, 500, std::nullopt},
  };
  return cases;
}

TextEffect* loadElement(const fs::path& file, const std::string& name, const std::string& attributes) {
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is loaded. Binary mode keeps the line ends as written.
  std::ofstream(file, std::ios::binary)
      << "<xml version=\"1.0\">\n<text_fx name=\"" << name << "\" version_major=\"1\" version_minor=\"0\" "
      << attributes << " >\n</text_fx>\n</xml>\n";
  return EffectRegistry::instance().loadEffectFile(PathString(file.string()));
}

// Each class's speed (and distance) is written and read back; an element without them
// leaves a fresh prototype's defaults; what a file gives is kept, negative and far.
TEST(MotionStepEffects, ElementsRoundTripTheirSpeedAndDistance) {
  const fs::path folder = scratchFolder();
  int index = 0;
  for (const XmlCase& c : xmlCases()) {
    SCOPED_TRACE(c.name);
    auto effect = c.make();
    EXPECT_EQ(effect->name, c.name);
    EXPECT_EQ(effect->applyDelayMs, c.defaultDelay);
    EXPECT_EQ(effect->applyUnit, TextEffect::kLetter);
    EXPECT_TRUE(effect->usesLetterClip);
    EXPECT_NE(dynamic_cast<const NoneOutEffect*>(effect->outEffect.get()), nullptr);
    EXPECT_EQ(speedOf(*effect), c.defaultSpeed);
    // A second view of the same object, giving access to the speed and distance the base type does
    // not show.
    auto& own = dynamic_cast<StepTableEffect&>(*effect);
    // 2345 is nobody's default, so reading it back proves that the attribute was both written and
    // loaded. The -17 below does the same for the distance and its sign.
    own.speedMs = 2345;
    if (c.defaultDistance) {
      EXPECT_EQ(own.distance, *c.defaultDistance);
      own.distance = -17;
    }
    std::string expected = "<text_fx name=\"" + std::string(c.name) +
                           "\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" apply_delay=\"" +
                           std::to_string(c.defaultDelay) + "\" display=\"left_to_right\" speed=\"2345\"";
    // The attribute must be absent for the classes without a distance, which the comparison of the
    // whole text enforces.
    if (c.defaultDistance) expected += " distance=\"-17\"";
    // The nested "[None]" element is the exit effect that a new entrance has.
    expected +=
        " >\n<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</text_fx>\n";
    const fs::path written = folder / ("motion" + std::to_string(index) + ".fx");
    EXPECT_EQ(writeElement(*effect, written), expected);

    BuiltRegistry registry;
    TextEffect* read = EffectRegistry::instance().loadEffectFile(PathString(written.string()));
    ASSERT_NE(read, nullptr);
    // The exact class has to come back, not just something derived from StepTableEffect.
    EXPECT_EQ(typeid(*read), typeid(*effect));
    EXPECT_EQ(speedOf(*read), 2345);
    if (c.defaultDistance) {
      EXPECT_EQ(distanceOf(*read), -17);
    }

    // The registry is built anew so that the defaults checked next cannot be left over from the
    // element with speed 2345 loaded just before.
    BuiltRegistry fresh;
    TextEffect* bare =
        loadElement(folder / ("bare" + std::to_string(index) + ".fx"), c.name, "apply=\"word\"");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(speedOf(*bare), c.defaultSpeed);
    // The unit is the one attribute the bare element gives. Finding it shows the element was read
    // and the other values are defaults for want of an attribute.
    EXPECT_EQ(bare->applyUnit, TextEffect::kWord);
    EXPECT_EQ(bare->applyDelayMs, c.defaultDelay);
    if (c.defaultDistance) {
      EXPECT_EQ(distanceOf(*bare), *c.defaultDistance);
    }

    if (c.defaultDistance) {
      BuiltRegistry far;
      TextEffect* held = loadElement(folder / ("far" + std::to_string(index) + ".fx"), c.name,
                                     "speed=\"-5\" distance=\"-70000\"");
      ASSERT_NE(held, nullptr);
      // Neither value is clamped on loading: a negative speed stays as it is, and -70000 lies
      // beyond the range of 16 bits, so a narrower type on the way would change it.
      EXPECT_EQ(speedOf(*held), -5);
      EXPECT_EQ(distanceOf(*held), -70000);
    }
    ++index;
  }
}

// "Jump Fall In" keeps its hidden jump sizes through clones, but never in a file.
TEST(MotionStepEffects, JumpFallInClonesItsHiddenJumpSizes) {
  JumpFallInEffect effect;
  EXPECT_EQ(effect.jumpDistance, 50);
  EXPECT_EQ(effect.jumpHeight, 50);
  // The two sizes are given different values, so a clone that mixed them up would be noticed.
  effect.jumpDistance = 10;
  effect.jumpHeight = 20;
  effect.speedMs = 600;
  const auto copy = effect.clone();
  const auto* copied = dynamic_cast<const JumpFallInEffect*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->jumpDistance, 10);
  EXPECT_EQ(copied->jumpHeight, 20);
  EXPECT_EQ(copied->speedMs, 600);
  const std::string text = writeElement(effect, scratchFolder() / "jump.fx");
  // The search is case-sensitive. The effect's name has a capital "Jump" and does not match, so a
  // hit could only come from an attribute.
  EXPECT_EQ(text.find("jump"), std::string::npos);
  // Shows that the element really was written, without which the absence of "jump" would prove
  // nothing.
  EXPECT_NE(text.find("speed=\"600\""), std::string::npos);

  // The jump sizes set the hop: d = 10 px, r = 40 twips, t = 400 twips.
  SmallItem item;
  const fs::path path = scratchFolder() / "MotionStep_JumpSmall.swf";
  ASSERT_NE(writeStageMovie(item, effect, path), 0);
  ReadMovie movie(path);
  const DefineSpriteTag* clip = movie.sprite(effect.effectClipId);
  ASSERT_NE(clip, nullptr);
  // n = 7, h = 3: the hop ends at frame 6, the reposition in frame 3h + n + 1 = 17.
  const std::vector<Placed> states = placedStates(*clip, 1);
  // The sizes are in pixels: a height of 20 gives t = 20 * 20 = 400 twips, and a distance of 10
  // gives 200 twips, of which r = 40 is a fifth. With the default 50 and 50 the same hop peaks at
  // (-200, -1000).
  EXPECT_EQ(states.at(6), skewed(-40, -400, 15, 15));
  // The reposition doubles the hop's offsets, (-40, -400) to (-80, -800), at twice the size and
  // transparent, ready for the return.
  EXPECT_EQ(states.at(17), swfState(-80, -800, 2, 2, 0, 0, 0.0));
}

// The panels: unfiltered speed edits, the "Distance:" rows and what they read back.
TEST(MotionStepEffects, PanelsShowAndReadTheirParameters) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  const struct {
    const char* name;
    // The filter the speed field must have; it decides which characters can be typed.
    int speedFilter;
    const char* speedShown;
    // The distance row: its filter, what it shows, what is typed and read back.
    std::optional<int> distanceFilter;
    // This and the next two fields are used only when the row has a distance filter.
    const char* distanceShown;
    const char* typed;
    // The distance expected after reading, in the same unit as typed, whereas the speed is
    // converted from seconds.
    int32_t read;
  } cases[] = {
      {"Bump", EditField::kNoFilter, "0.50", std::nullopt, "", "", 0},
      {"From Left", EditField::kNoFilter, "1.00", std::nullopt, "", "", 0},
      {"Jump Fall In", EditField::kNoFilter, "1.00", std::nullopt, "", "", 0},
      {"Wall Bang", EditField::kNoFilter, "0.50", std::nullopt, "", "", 0},
      {"Square Zig Zag", EditField::kSignedDecimal, "0.50", EditField::kDigits, "30", "99999", 99999},
      {"Up Down", EditField::kNoFilter, "1.00", EditField::kNoFilter, "50", "-40", -40},
      {"Side Split Left", EditField::kNoFilter, "1.00", EditField::kNoFilter, "50", "-50", -50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::PageHost host;
    // Works on a clone, so the edits made through the panel do not reach the registry's own
    // effect.
    auto effect = EffectRegistry::instance().findEntrance(c.name)->clone();
    auto* own = dynamic_cast<StepTableEffect*>(effect.get());
    ASSERT_NE(own, nullptr);
    own->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(own->ownControlOf<StaticText>(6000) && own->ownControlOf<EditField>(6001) &&
                own->ownControlOf<StaticText>(6002));
    EXPECT_EQ(textOf(*own->ownControlOf<StaticText>(6000)), "Speed:");
    // The controls are looked up by number and compared with the named constant, so a change of
    // either one alone is caught.
    EXPECT_EQ(own->ownControlOf<EditField>(6001)->id(), EffectCommon::kSpeedEditId);
    EXPECT_EQ(own->ownControlOf<EditField>(6001)->inputFilter(), c.speedFilter);
    EXPECT_EQ(textOf(*own->ownControlOf<EditField>(6001)), c.speedShown);
    EXPECT_TRUE(own->applyList && own->displayList && own->outList);
    // The field must be there exactly when the case has a distance filter. A distance field on the
    // panel of a class that has no such setting fails as well.
    EXPECT_EQ(own->ownControlOf<EditField>(6004) != nullptr, c.distanceFilter.has_value());
    if (c.distanceFilter) {
      ASSERT_TRUE(own->ownControlOf<StaticText>(6003) && own->ownControlOf<EditField>(6004));
      EXPECT_EQ(textOf(*own->ownControlOf<StaticText>(6003)), "Distance:");
      EXPECT_EQ(own->ownControlOf<StaticText>(6003)->id(), EffectCommon::kSecondLabelId);
      EXPECT_EQ(own->ownControlOf<StaticText>(6003)->getWidth(), 50);
      EXPECT_EQ(own->ownControlOf<EditField>(6004)->inputFilter(), *c.distanceFilter);
      EXPECT_EQ(textOf(*own->ownControlOf<EditField>(6004)), c.distanceShown);
      // The digits-only field is given a number without a sign, the unfiltered ones a negative
      // one.
      own->ownControlOf<EditField>(6004)->setText(c.typed, true);
    }
    // Speed and distance are both filled in before the single readPanel call, which has to pick up
    // the two together: 2.5 s becomes 2500 ms.
    own->ownControlOf<EditField>(6001)->setText("2.5", true);
    EXPECT_TRUE(own->readPanel());
    EXPECT_EQ(own->speedMs, 2500);
    if (c.distanceFilter) {
      EXPECT_EQ(own->distance, c.read);
    }
    own->hidePanel();
    // After hiding, lookups must find nothing, whether or not the panel had a distance row.
    EXPECT_FALSE(own->ownControlOf<EditField>(6001) || own->ownControlOf<EditField>(6004));
  }
}

// In the player each effect moves the letter at its start and half way, and after the
// effect the letter stands exactly where "[None]" shows it; "From Left" keeps a letter at
// the stage's left edge off the stage at first. One batch for all.
TEST(MotionStepEffects, EveryMotionEffectComesToRestWhereNoneShowsTheLetter) {
  const auto tools = swfCheckTools();
  // Checked before any movie is made, as without the tools there is nothing to compare.
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  NoneEffect none;
  // The reference picture, a letter with no effect on it. It is rendered in the same batch as the
  // others.
  const BatchJob restJob = stageMovieJob(none, folder / "MotionStep_RestNone.swf", {30});

  const struct {
    const char* name;
    std::function<std::unique_ptr<TextEffect>()> make;
    // The clip's length, used to choose a picture well after the stop.
    int frames;
    // A frame in which the letter is visibly away from its rest, counted from 0 like the clip's
    // frames.
    int middle;
  } cases[] = {
      {"Bump", at<BumpEffect>(500), 11, 6},
      {"ComeIn", at<ComeInEffect>(1000), 14, 7},
      {"FromBottom", at<FromBottomEffect>(1000), 13, 6},
      {"FromLeft", at<FromLeftEffect>(1000), 13, 6},
      {"FromRight", at<FromRightEffect>(1000), 13, 6},
      {"FromTop", at<FromTopEffect>(1000), 13, 6},
      // Landing, tilted.
      {"JumpFallIn", at<JumpFallInEffect>(1000), 44, 20},
      {"MiniDrop", at<MiniDropEffect>(200), 5, 2},
      {"SquareZigZag", distanceAt<SquareZigZagEffect>(500, 30), 97, 48},
      {"Stitch", at<StitchEffect>(400), 21, 10},
      // Upside down on the way down.
      {"UpDown", distanceAt<UpDownEffect>(1000, 50), 73, 36},
      // The turn.
      {"UTurn", at<UTurnEffect>(1000), 26, 13},
      {"WallBang", at<WallBangEffect>(500), 25, 12},
  };
  std::vector<BatchJob> jobs;
  for (const auto& c : cases) {
    // Each effect gives three pictures. "Bump", with 11 frames and its middle at 6, is shown at
    // player frames 1, 7 and 16; the last is five frames after the clip has stopped.
    auto effect = c.make();
    // Player frame f shows frame f - 1.
    jobs.push_back(stageMovieJob(*effect, folder / (std::string("MotionStep_Rest") + c.name + ".swf"),
                                 {1, 1 + c.middle, c.frames + 5}));
  }
  SmallItem edgeItem;
  FromLeftEffect fromLeft;
  const fs::path edgePath = folder / "MotionStep_FromLeftEdge.swf";
  // The item stands at x = 0, so the slide has to bring the letter in from wholly outside the
  // stage.
  ASSERT_NE(edgeItem.writeMovie(fromLeft, edgePath, 6, 0, kItemY), 0);
  // The slide ends in clip frame 12, so player frame 20 shows the letter settled.
  jobs.push_back({edgePath, {1, 20}});
  // The reference goes in last. The checks below count on this order: the cases, then the letter
  // at the edge, then the reference.
  jobs.push_back(restJob);

  const std::vector<BatchResult> played = renderBatch(jobs);
  ASSERT_EQ(played.size(), jobs.size());
  const BatchResult& rest = played.back();
  ASSERT_TRUE(rest.ok) << rest.failure;
  const RenderedFrame& restFrame = rest.frames.at(0);
  ASSERT_GT(restFrame.width, 0u);
  // Guards against an empty reference: two blank pictures would be equal and the comparisons after
  // the effects would pass for nothing.
  ASSERT_TRUE(inkBox(restFrame));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_TRUE(played[i].ok) << played[i].failure;
    const std::vector<RenderedFrame>& shown = played[i].frames;
    ASSERT_EQ(shown.size(), 3u);
    // Start and middle must differ from the rest and from each other, which rules out an effect
    // that shows nothing of its motion.
    EXPECT_NE(shown[0].rgb, restFrame.rgb) << "start";
    EXPECT_NE(shown[1].rgb, restFrame.rgb) << "middle";
    EXPECT_NE(shown[0].rgb, shown[1].rgb) << "start and middle";
    // Compared pixel by pixel with no tolerance. A leftover twip, skew or trace of transparency
    // that changes a single pixel fails here.
    EXPECT_EQ(shown[2].rgb, restFrame.rgb) << "after";
  }
  // The index just past the cases is the job of the letter at the edge.
  const BatchResult& edge = played[std::size(cases)];
  ASSERT_TRUE(edge.ok) << edge.failure;
  ASSERT_EQ(edge.frames.size(), 2u);
  // In its first frame the letter is a stage width to the left and transparent, so not one pixel
  // of ink may appear.
  EXPECT_FALSE(inkBox(edge.frames[0])) << "From Left at the left edge, first frame";
  const auto arrived = inkBox(edge.frames[1]);
  ASSERT_TRUE(arrived) << "From Left at the left edge, after the slide";
  // The first value of the box is its left side: the letter must have arrived within 30 pixels of
  // the stage's left edge.
  EXPECT_LT((*arrived)[0], 30);
}

}  // namespace
