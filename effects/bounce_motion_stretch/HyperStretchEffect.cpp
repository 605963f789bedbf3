/*
 * Describes an entrance of two consecutive tweens: the constructor gives the base class its timing
 * rules, and plan() turns one letter's frame count into a start state and rows.
 */
#include "effects/bounce_motion_stretch/HyperStretchEffect.h"

namespace quillora {

HyperStretchEffect::HyperStretchEffect()
    : StepTableEffect({.name = "Hyper Stretch",
                       .flaStem = "HyperStretch",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

HyperStretchEffect::~HyperStretchEffect() = default;

std::unique_ptr<TextEffect> HyperStretchEffect::clone() const {
  auto copy = std::make_unique<HyperStretchEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan HyperStretchEffect::plan(const StepMeasures& m) const {
  // The second row takes m.n - g, so the two lengths add up to m.n whatever the rounding: 10
  // frames split into 7 and 3.
  const int32_t g = stepShare(0.7, m.n);
  StepPlan plan;
  plan.start = {0, 0, 20.0, 0.25, 0, 0, 0.0};
  plan.rows = {
      {g, 0, Tween::kScale | Tween::kAlpha, {0, 0, 0.3, 1.0, 0, 0, 1.0}},  // contract, fading in
      {m.n - g, 0, Tween::kScale, {0, 0, 1.0, 1.0}},                       // width springs back
  };
  return plan;
}

}  // namespace quillora
