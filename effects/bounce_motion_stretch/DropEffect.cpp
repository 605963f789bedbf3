/*
 * Builds the per-letter entrance from a three-row step table: a fall, a squash and a recovery,
 * over a duration equal to the speed.
 */
#include "effects/bounce_motion_stretch/DropEffect.h"

namespace quillora {

DropEffect::DropEffect()
    : StepTableEffect({"Drop", "Drop", kDefaultSpeedMs, [](int64_t n) { return n; },
                       [](int64_t speed) { return speed; }}) {}

DropEffect::~DropEffect() = default;

std::unique_ptr<TextEffect> DropEffect::clone() const {
  auto copy = std::make_unique<DropEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DropEffect::plan(const StepMeasures& m) const {
  const int32_t a = stepShare(0.2, m.n);
  // The fall takes whatever the two equal shares leave, so the three rows add up to m.n however
  // stepShare rounds.
  const int32_t k1 = m.n - 2 * a;
  StepPlan plan;
  plan.start = {0, -m.stageHeight, 1.0, 1.75, 0, 0, 0.0};
  plan.rows = {
      {k1, -80, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0}},  // fall in, fading in
      {a, 40, Tween::kMove | Tween::kScale, {0, m.fontSize >> 1, 3.25, 0.05}},    // squash
      {a, 0, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}},                     // recover
  };
  return plan;
}

}  // namespace quillora
