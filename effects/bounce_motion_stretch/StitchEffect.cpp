/*
 * Describes the swing as four equal steps for the base class, which builds the clip from them. The
 * letter fades in during the first step only and stays narrow until the last, which widens it as
 * it returns. The lengths in the constructor are four times n and four times the speed, so they
 * must change along with the number of rows.
 */
#include "effects/bounce_motion_stretch/StitchEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {
// Keyframes that keep a new frame's tween options.
constexpr uint8_t kStitchKept = CPicFrame::kDefaultTweenOptions;

}  // namespace

StitchEffect::StitchEffect()
    : StepTableEffect({.name = "Stitch",
                       .flaStem = "Stitch",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 4 * n; },
                       .durationMs = [](int64_t speed) { return 4 * speed; },
                       .defaultDelayMs = 400,
                       .speedFiltered = false}) {}

StitchEffect::~StitchEffect() = default;

std::unique_ptr<TextEffect> StitchEffect::clone() const {
  auto copy = std::make_unique<StitchEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan StitchEffect::plan(const StepMeasures& m) const {
  const int32_t s = m.fontSize;
  constexpr double kNarrow = 0.2;
  StepPlan plan;
  // Negative y is above the letter's place: a 20-point font gives s = 400 and a start at -2000.
  plan.start = {0, -5 * s, kNarrow, 1.0, 0, 0, 0.0};
  plan.rows = {
      {m.n,
       0,
       Tween::kMove | Tween::kScale | Tween::kAlpha,
       {0, s, kNarrow, 1.0},
       StepRow::kSameSpan,
       kStitchKept},
      {m.n, 0, Tween::kMove | Tween::kScale, {0, -s, kNarrow, 1.0}, StepRow::kSameSpan, kStitchKept},
      {m.n, 0, Tween::kMove | Tween::kScale, {0, s, kNarrow, 1.0}, StepRow::kSameSpan, kStitchKept},
      {m.n, 0, Tween::kMove | Tween::kScale, {0, 0}},
  };
  plan.flaAlphaEffect = true;
  return plan;
}

}  // namespace quillora
