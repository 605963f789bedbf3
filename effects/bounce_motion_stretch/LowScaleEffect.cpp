/*
 * Describes an entrance with a single tween that spans the whole duration: the constructor passes
 * n through unchanged as the frame count, and plan() supplies the two end states.
 */
#include "effects/bounce_motion_stretch/LowScaleEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

LowScaleEffect::LowScaleEffect()
    : StepTableEffect({.name = "Low Scale",
                       .flaStem = "LowScale",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

LowScaleEffect::~LowScaleEffect() = default;

std::unique_ptr<TextEffect> LowScaleEffect::clone() const {
  auto copy = std::make_unique<LowScaleEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan LowScaleEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  // The two angles differ, which shears the letter as well as turning it; the row brings both to
  // 0. The position is 0 at both ends, so the row needs no kMove.
  plan.start = {0, 0, 10.2, 1.0, 5.0, 90.0, 0.0};
  plan.rows = {{m.n,
                0,
                Tween::kScale | Tween::kRotate | Tween::kAlpha,
                {0, 0, 1.0, 1.0, 0, 0, 1.0},
                StepRow::kSameSpan,
                CPicFrame::kSpinTweenOptions}};
  return plan;
}

}  // namespace quillora
