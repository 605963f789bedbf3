/*
 * Plans the plain blow-in as a single step over all n frames, with scale and alpha tweened
 * together at ease 0 and the offsets staying 0.
 */
#include "effects/bounce_motion_stretch/BlowInEffect.h"

namespace quillora {

BlowInEffect::BlowInEffect() : BlowInSetEffect("Blow In") {}

BlowInEffect::~BlowInEffect() = default;

std::unique_ptr<TextEffect> BlowInEffect::clone() const {
  auto copy = std::make_unique<BlowInEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan BlowInEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  plan.start = {0, 0, startScaleX, startScaleY, 0, 0, 0.0};
  plan.rows = {{m.n, 0, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  return plan;
}

}  // namespace quillora
