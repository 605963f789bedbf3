/*
 * Gives StepTableEffect the timing and a two-row plan: one tween down to the letter's line, then a
 * placement that drops the leftover drift and turn. The n + 1 frames reserved are those of the
 * tween row.
 */
#include "effects/bounce_motion_stretch/MiniDropEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

MiniDropEffect::MiniDropEffect()
    : StepTableEffect({.name = "Mini Drop",
                       .flaStem = "MiniDrop",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n + 1; },
                       .durationMs = [](int64_t speed) { return 2 * speed; },
                       .speedFiltered = false}) {}

MiniDropEffect::~MiniDropEffect() = default;

std::unique_ptr<TextEffect> MiniDropEffect::clone() const {
  auto copy = std::make_unique<MiniDropEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan MiniDropEffect::plan(const StepMeasures& m) const {
  const int32_t s = m.fontSize;
  StepPlan plan;
  // Negative y lies above the place: a font size of 400 starts the letter at y = -160.
  plan.start = {0, stepShare(-0.4, s), 1.0, 1.0, 0, 0, 0.0};
  // A translation only.
  plan.startScaleAlways = false;
  // The frame count is widened before the addition, so the largest m.n cannot overflow.
  plan.rows = {
      {stepFrames(int64_t{m.n} + 1),
       0,
       Tween::kMove | Tween::kRotate | Tween::kAlpha,
       {stepShare(0.1, s), 0, 1.0, 1.0, 15, 15},
       StepRow::kSameSpan,
       CPicFrame::kDefaultTweenOptions},
      StepRow::place({}),  // the snap to rest
  };
  return plan;
}

}  // namespace quillora
