/*
 * Describes a shrinking, flashing entrance to StepTableEffect: plan() writes one row per step, and
 * the two timing functions multiply by the same kSteps, so table and length stay in agreement.
 */
#include "effects/bounce_motion_stretch/ZoomFlashEffect.h"

namespace quillora {

ZoomFlashEffect::ZoomFlashEffect()
    : StepTableEffect({.name = "Zoom Flash",
                       .flaStem = "ZoomFlash",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return kSteps * n; },
                       .durationMs = [](int64_t speed) { return kSteps * speed; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

ZoomFlashEffect::~ZoomFlashEffect() = default;

std::unique_ptr<TextEffect> ZoomFlashEffect::clone() const {
  auto copy = std::make_unique<ZoomFlashEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan ZoomFlashEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  plan.start = {0, 0, 10.0, 10.0, 0, 0, 0.0};
  // 7.0 opaque, then half a size less per step, the alpha flashing half and full.
  for (int step = 0; step < kSteps; ++step) {
    // Step 0 gives 7.0, step 1 gives 6.5 and step 12 gives 1.0. Another kSteps would end at
    // another size, and an even one would end at half alpha.
    const double scale = 7.0 - 0.5 * step;
    const double alpha = step % 2 == 0 ? 1.0 : 0.5;
    plan.rows.push_back({m.n, 0, Tween::kScale | Tween::kAlpha, {0, 0, scale, scale, 0, 0, alpha}});
  }
  return plan;
}

}  // namespace quillora
