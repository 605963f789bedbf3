/*
 * Builds a one-step table that takes a letter from eight times its width and alpha 0 to its own
 * width and alpha 1 in m.n frames.
 */
#include "effects/bounce_motion_stretch/UncompressEffect.h"

namespace quillora {

UncompressEffect::UncompressEffect()
    : StepTableEffect({.name = "Uncompress",
                       .flaStem = "Uncompress",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

UncompressEffect::~UncompressEffect() = default;

std::unique_ptr<TextEffect> UncompressEffect::clone() const {
  auto copy = std::make_unique<UncompressEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan UncompressEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  plan.start = {0, 0, 8.0, 1.0, 0, 0, 0.0};
  // Both states stand at 0, 0, so the row tweens scale and alpha without kMove.
  plan.rows = {{m.n, 0, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  return plan;
}

}  // namespace quillora
