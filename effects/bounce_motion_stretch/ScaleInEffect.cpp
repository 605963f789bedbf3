/*
 * Describes the entrance by a start state and one row that scales and fades together; that row
 * fills the n frames reserved, so the letter reaches its full size and opacity at the same moment.
 */
#include "effects/bounce_motion_stretch/ScaleInEffect.h"

namespace quillora {

ScaleInEffect::ScaleInEffect()
    : StepTableEffect({.name = "Scale In",
                       .flaStem = "ScaleIn",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

ScaleInEffect::~ScaleInEffect() = default;

std::unique_ptr<TextEffect> ScaleInEffect::clone() const {
  auto copy = std::make_unique<ScaleInEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan ScaleInEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  // 0.01 is stored as 655 in 16.16, a little under a hundredth.
  plan.start = {0, 0, 0.01, 0.01, 0, 0, 0.0};
  // The end offsets equal the start's and the row has no move flag, so the letter stays put.
  plan.rows = {{m.n, 0, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  return plan;
}

}  // namespace quillora
