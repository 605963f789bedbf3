/*
 * Places each letter and carries it through four equal quarters of a turn, swelling to four times
 * its size and back while its colours darken and recover twice. The SWF path adds up small steps
 * and writes a matrix and a colour transform for every frame; the FLA path writes five keyframes
 * holding the poses at the quarter ends and leaves the frames between to tweens. The poses are
 * held separately in turnSteps and kTurnKeyframes, so a change to one needs the same change in the
 * other. Both paths end by recording the letter's resting placement, from which an exit takes
 * over.
 */
#include "effects/exit_entrance/ThreeSixtyEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

constexpr double kTurnRadiansPerDegree = 0.017453292519943295;
constexpr uint8_t kTurnTweenOptions = 6;
// A colour transform given to an FLA instance, with this colour mode.
constexpr uint16_t kTurnColorMode = 1;
// Tied to the cases of turnSteps and to the keyframe table, which has one entry more than there
// are quarters.
constexpr int32_t kTurnQuarters = 4;

// The letter's running state through the turn.
struct TurnState {
  // Angles are in degrees and run opposite ways, angle1 down to -360 and angle2 up to 360. A shade
  // of 1 leaves the colours as they are.
  double angle1 = 0.0;
  double angle2 = 0.0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double shade = 1.0;
};

// The five steps of one quarter from the state it starts in.
struct TurnSteps {
  double angle1, angle2, scaleX, scaleY, shade;
};
// Divides what is left to the quarter's target by its q frames, so s must be the state at the
// start of the quarter and q must not be zero. The quarters end at angle1 -90, -180, -270 and
// -360, at scales 2.5, 4, 2.5 and 1, and at shades 0.25, 1, 0.25 and 1. In the third, for example,
// angle1 moves by (-180 + 90) / q, again -90 degrees in all.
TurnSteps turnSteps(int phase, const TurnState& s, double q) {
  switch (phase) {
    case 0:
      return {-90 / q, 90 / q, 1.5 / q, 1.5 / q, -0.75 / q};
    case 1:
      return {(-180 - s.angle1) / q, (180 - s.angle2) / q, (4 - s.scaleX) / q, (4 - s.scaleY) / q, 0.75 / q};
    case 2:
      return {(s.angle1 + 90) / q, (s.angle2 - 90) / q, (2.5 - s.scaleX) / q, (2.5 - s.scaleY) / q,
              -0.75 / q};
    default:
      return {-90 / q, 90 / q, (1 - s.scaleX) / q, (1 - s.scaleY) / q, 0.75 / q};
  }
}

// The FLA keyframes: scale and angles as the matrix maker takes them, and the colour
// multiplier (none for the first).
struct TurnKeyframe {
  double scale;
  double angle1;
  double angle2;
  // Out of 256, so 64 is a quarter of the brightness; 0 means that no colour transform is set, not
  // black.
  int32_t multiplier;
};
// The same poses as the quarter ends in SWF, with angles written within half a turn: -270 there is
// 90 here.
constexpr TurnKeyframe kTurnKeyframes[] = {
    {1.0, 0.0, 0.0, 0},     {2.5, -90.0, 90.0, 64}, {4.0, 180.0, -180.0, 256},
    {2.5, 90.0, -90.0, 64}, {1.0, 0.0, 0.0, 256},
};

// Because the two angles are opposite, both skews come out equal instead of with opposite signs.
// The letter therefore does not turn rigidly: it flattens to a line at 45 degrees, is mirrored at
// 90 and stands upside down at 180.
std::unique_ptr<SwfMatrix> turnMatrix(int32_t x, int32_t y, const TurnState& state) {
  const double radians1 = state.angle1 * kTurnRadiansPerDegree;
  const double radians2 = state.angle2 * kTurnRadiansPerDegree;
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  matrix->hasScale = true;
  matrix->hasRotate = true;
  matrix->rotateSkew0 = toFixed16(state.scaleX * std::sin(radians1));
  matrix->rotateSkew1 = toFixed16(-std::sin(radians2) * state.scaleY);
  // The cosines come from the angles held in single precision, as they always have.
  matrix->scaleX = toFixed16(std::cos(static_cast<double>(static_cast<float>(radians1))) * state.scaleX);
  matrix->scaleY = toFixed16(std::cos(static_cast<double>(static_cast<float>(radians2))) * state.scaleY);
  return matrix;
}

std::unique_ptr<SwfColorTransformWithAlpha> turnShade(double shade) {
  // The summed steps can stray slightly outside 0 to 1, hence the clamp. Only the colours are
  // scaled and alpha stays full, so the letter darkens without fading.
  const int32_t level = toFixed8(std::clamp(shade, 0.0, 1.0));
  auto transform = std::make_unique<SwfColorTransformWithAlpha>();
  transform->setMultipliers(level, level, level);
  transform->alphaMultiplier = fixed8One;
  return transform;
}

constexpr EffectParameters kThreeSixtyParameters{
    .list = {{.xml = "rotate_speed",
              .field = ownField(&ThreeSixtyEffect::speedMs),
              .defaultValue = ThreeSixtyEffect::kDefaultSpeedMs,
              .low = 0,
              .seconds = true}},
    .panel = {.outGap = 16, .rows = {cells::speedRow(0, false)}},
    .defaults = {.applyUnit = TextEffect::kLetter, .applyDelayMs = 1000, .exitEffect = NoneOutEffect::make},
    .timing = {.factor = 1},
};

}  // namespace

ThreeSixtyEffect::ThreeSixtyEffect() {
  setName("360", true);
  resetToDefaults();
}

ThreeSixtyEffect::~ThreeSixtyEffect() = default;

std::unique_ptr<TextEffect> ThreeSixtyEffect::clone() const {
  auto copy = std::make_unique<ThreeSixtyEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* ThreeSixtyEffect::parameters() const {
  return &kThreeSixtyParameters;
}

uint16_t ThreeSixtyEffect::placeSwfLetter(TextItem&, int, uint16_t glyphId, int32_t frame, int32_t x,
                                          int32_t y, SwfFileWriter&) {
  // A sprite's depths end at 65535: a letter beyond is left out, never wrapped onto 0.
  const uint16_t depth = itemSprite != nullptr ? takeDepths() : 0;
  if (depth == 0) return 0;
  auto start = std::make_unique<PlaceObject2Tag>();
  start->depth = depth;
  start->setCharacter(glyphId);
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  start->setMatrix(std::move(matrix));
  itemSprite->addTagToFrame(std::move(start), frame);

  // Whole frames only: 38 frames give quarters of 9, so the turn takes 36 and the letter then
  // rests. Below four frames the quarter is 0, and the loop is skipped before turnSteps could
  // divide by it.
  const int32_t quarter = durationFrames() / kTurnQuarters;
  TurnState state;
  // The placement has the starting frame to itself; a letter placed in frame 10 with quarters of 9
  // moves in frames 11 to 46.
  int32_t next = frame + 1;
  for (int phase = 0; quarter > 0 && phase < kTurnQuarters; ++phase) {
    // Taken once per quarter, before the state moves on; recomputing it inside the inner loop
    // would shrink the steps.
    const TurnSteps step = turnSteps(phase, state, quarter);
    for (int32_t i = 0; i < quarter; ++i) {
      state.angle1 += step.angle1;
      state.angle2 += step.angle2;
      state.scaleX += step.scaleX;
      state.scaleY += step.scaleY;
      state.shade += step.shade;
      auto move = std::make_unique<PlaceObject2Tag>();
      move->depth = depth;
      move->move = true;
      move->setMatrix(turnMatrix(x, y, state));
      move->setColorTransform(turnShade(state.shade));
      itemSprite->addTagToFrame(std::move(move), next++);
    }
  }
  // Filed under the letter's depth with the plain pose, unscaled and unturned, in which the turn
  // ends.
  swfPlacements[depth] = std::make_unique<LetterPlacement>(glyphId, x, y, 1.0, 1.0, 0, 0);
  return depth;
}

CPicLayer* ThreeSixtyEffect::placeFlaLetter(TextItem&, int, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                                            int32_t y, FlaTimeline& timeline) {
  const int32_t frames = durationFrames();
  const int32_t quarter = frames / kTurnQuarters;
  EffectCommon::FlaLetterLayer layer(timeline, frame);
  for (size_t i = 0; i < std::size(kTurnKeyframes); ++i) {
    const TurnKeyframe& key = kTurnKeyframes[i];
    const bool last = i + 1 == std::size(kTurnKeyframes);
    CPicSprite* instance = nullptr;
    if (last) {
      // The letter stays to the item's end.
      const int64_t rest = int64_t{itemFrames} - frame - frames;
      // Remaining frames plus one, capped before narrowing: with itemFrames 100, frame 10 and 38
      // frames, rest is 52 and the length 53. When nothing remains, the keyframe still gets one
      // frame.
      instance = layer.keyframe(
          rest > 0 ? static_cast<int32_t>(std::min<int64_t>(rest, CPicFrame::kMaxExtraFrames)) + 1 : 1,
          glyphSymbolId, x, y);
    } else {
      instance = layer.tweenKeyframe(quarter, glyphSymbolId, x, y, kTurnTweenOptions);
    }
    // A keyframe that yields no instance is passed over, and the later ones are still made.
    if (instance == nullptr) continue;
    instance->setMatrix(makeFlaMatrix(x, y, key.scale, key.scale, key.angle1, key.angle2), true);
    if (key.multiplier != 0) {
      auto shade = std::make_unique<FlaColorTransform>();
      shade->redMultiplier = static_cast<uint16_t>(key.multiplier);
      shade->greenMultiplier = static_cast<uint16_t>(key.multiplier);
      shade->blueMultiplier = static_cast<uint16_t>(key.multiplier);
      instance->setColorTransform(std::move(shade));
      instance->setColorMode(kTurnColorMode);
    }
  }
  // Without a layer there is nothing to file the placement under, so none is recorded.
  CPicLayer* made = layer.layer();
  if (made == nullptr) return nullptr;
  // The exit takes the letter over from here, as it does in SWF.
  flaPlacements[made] = std::make_unique<LetterPlacement>(glyphSymbolId, x, y, 1.0, 1.0, 0, 0);
  return made;
}

}  // namespace quillora
