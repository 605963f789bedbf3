/*
 * Builds the entrance from a grow row and a shrink row, the second starting from the triple size
 * the first ends at; together they fill the n frames reserved.
 */
#include "effects/bounce_motion_stretch/PopOutEffect.h"

namespace quillora {

PopOutEffect::PopOutEffect()
    : StepTableEffect({"Pop Out", "PopOut", kDefaultSpeedMs, [](int64_t n) { return n; },
                       [](int64_t speed) { return speed; }}) {}

PopOutEffect::~PopOutEffect() = default;

std::unique_ptr<TextEffect> PopOutEffect::clone() const {
  auto copy = std::make_unique<PopOutEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan PopOutEffect::plan(const StepMeasures& m) const {
  // The grow row takes what this leaves, so rounding loses no frame: n = 10 gives 3 to grow and 7
  // to shrink.
  const int32_t shrink = stepShare(0.7, m.n);
  StepPlan plan;
  plan.start = {0, 0, 0.05, 0.05, 0, 0, 0.0};
  plan.rows = {
      {m.n - shrink, -80, Tween::kScale | Tween::kAlpha, {0, 0, 3.0, 3.0, 0, 0, 1.0}},  // grow, fading in
      {shrink, 80, Tween::kScale, {0, 0, 1.0, 1.0}},                                    // shrink
  };
  return plan;
}

}  // namespace quillora
