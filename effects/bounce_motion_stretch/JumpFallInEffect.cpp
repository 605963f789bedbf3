/*
 * Moves a letter through six rows: three for the approach and hop, one that carries it off, one
 * that puts it in a new spot while it is invisible, and one that brings it back. plan() works in
 * twips relative to the letter's place and derives the offsets after the start from the two jump
 * fields. The constructor declares the total length separately, so a change to the rows has to be
 * matched in the duration formulas.
 */
#include "effects/bounce_motion_stretch/JumpFallInEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "fla/CPicFrame.h"

namespace quillora {

namespace {
// Keyframes that keep a new frame's tween options.
constexpr uint8_t kJumpFallInKept = CPicFrame::kDefaultTweenOptions;

}  // namespace

// The frame total is the sum of the rows in plan(): three of n >> 1, two of n and the one-frame
// reposition. For n = 25 that is 36 + 50 + 1 = 87.
JumpFallInEffect::JumpFallInEffect()
    : StepTableEffect({.name = "Jump Fall In",
                       .flaStem = "JumpFallIn",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 3 * (n >> 1) + 2 * n + 1; },
                       .durationMs = [](int64_t speed) { return 3 * (speed >> 1) + 2 * speed + 1; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

JumpFallInEffect::~JumpFallInEffect() = default;

const EffectParameters* JumpFallInEffect::parameters() const {
  // Static, so the returned pointer stays valid after the call and is the same for each instance.
  static constexpr EffectParameters kJumpFallInParameters{
      .list = {{.xml = "speed",
                .field = ownField(&JumpFallInEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.field = ownField(&JumpFallInEffect::jumpDistance), .defaultValue = kDefaultJump},
               {.field = ownField(&JumpFallInEffect::jumpHeight), .defaultValue = kDefaultJump}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, false)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kJumpFallInParameters;
}

std::unique_ptr<TextEffect> JumpFallInEffect::clone() const {
  auto copy = std::make_unique<JumpFallInEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan JumpFallInEffect::plan(const StepMeasures& m) const {
  const int32_t half = m.n >> 1;
  // Pixels to twips. With the default of 50, d is 1000 and r is 200, so the slide ends at x =
  // -1200, the hop at -200 and the drift at 200.
  const int32_t d = jumpDistance * 20;
  const int32_t r = stepShare(0.2, d);
  const int32_t t = jumpHeight * 20;
  constexpr double kTilt = 15;
  constexpr double kTiltBack = -5;
  StepRow drift{half,
                0,
                Tween::kMove | Tween::kRotate | Tween::kAlpha,
                {r, t, 1.0, 1.0, kTiltBack, kTiltBack, 0.0},
                StepRow::kSameSpan,
                kJumpFallInKept};
  drift.flaEnd = StepState{r, t, 0.2, 0.2, kTiltBack, kTiltBack, 0.0};
  StepPlan plan;
  plan.start = {-m.stageWidth, 0, 1.0, 1.0, 0, 0, 0.0};
  // A translation only.
  plan.startScaleAlways = false;
  // Each row starts where the one before ended. The drift reaches alpha 0 before the reposition
  // row, so the jump to twice the size is not seen.
  plan.rows = {
      {half, 0, Tween::kMove | Tween::kAlpha, {-(d + r), 0}, StepRow::kSameSpan, kJumpFallInKept},  // slide
                                                                                                    // in
      {half,
       80,
       Tween::kMove | Tween::kRotate,
       {-r, -t, 1.0, 1.0, kTilt, kTilt},
       StepRow::kSameSpan,
       kJumpFallInKept},                                                                       // hop
      {m.n, -80, Tween::kMove | Tween::kRotate, {0, 0}, StepRow::kSameSpan, kJumpFallInKept},  // land
      drift,                                                                                   // fall off
      StepRow::place({-2 * r, -2 * t, 2.0, 2.0, 0, 0, 0.0}),                                   // reposition
      {m.n, 80, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0}},                         // return
  };
  return plan;
}

}  // namespace quillora
