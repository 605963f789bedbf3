/*
 * Plans a two-step blow-in that overshoots: from the shared start scales at zero alpha down to
 * 0.01, then up to full size and full alpha.
 */
#include "effects/bounce_motion_stretch/BlowInBounceEffect.h"

namespace quillora {

BlowInBounceEffect::BlowInBounceEffect() : BlowInSetEffect("Blow In Bounce") {}

BlowInBounceEffect::~BlowInBounceEffect() = default;

std::unique_ptr<TextEffect> BlowInBounceEffect::clone() const {
  auto copy = std::make_unique<BlowInBounceEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan BlowInBounceEffect::plan(const StepMeasures& m) const {
  constexpr uint32_t kGrow = Tween::kScale | Tween::kAlpha;
  // The second step takes the remainder, so the two add up to n whatever the rounding: 10 frames
  // split into 7 and 3.
  const int32_t g = stepShare(0.75, m.n);
  StepPlan plan;
  plan.start = {0, 0, startScaleX, startScaleY, 0, 0, 0.0};
  plan.rows = {
      {g, 80, kGrow, {0, 0, 0.01, 0.01, 0, 0, 0.5}},      // shrink past the letter's size
      {m.n - g, 80, kGrow, {0, 0, 1.0, 1.0, 0, 0, 1.0}},  // grow back
  };
  return plan;
}

}  // namespace quillora
