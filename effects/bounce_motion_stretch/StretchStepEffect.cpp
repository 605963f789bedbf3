/*
 * Builds the four-step table for both "Stretch Step" designs; a Variant carries the names,
 * defaults and the one difference in the path. The public constructor delegates to the Variant
 * one, which a subclass calls with its own values.
 */
#include "effects/bounce_motion_stretch/StretchStepEffect.h"

#include <algorithm>
#include <limits>

namespace quillora {

StretchStepEffect::StretchStepEffect()
    : StretchStepEffect(Variant{"Stretch Step", "StretchStep", kDefaultSpeedMs, 200, false}) {}

StretchStepEffect::StretchStepEffect(const Variant& variant)
    : StepTableEffect({.name = variant.name,
                       .flaStem = variant.flaStem,
                       .defaultSpeedMs = variant.defaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 4 * n; },
                       .durationMs = [](int64_t speed) { return 4 * speed; },
                       .defaultDelayMs = variant.defaultDelayMs}),
      secondStepInPlace_(variant.secondStepInPlace) {}

StretchStepEffect::~StretchStepEffect() = default;

std::unique_ptr<TextEffect> StretchStepEffect::clone() const {
  auto copy = std::make_unique<StretchStepEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan StretchStepEffect::plan(const StepMeasures& m) const {
  // Two font sizes still fit in 32 bits.
  const int32_t s = std::min(m.fontSize, std::numeric_limits<int32_t>::max() / 2);
  constexpr uint32_t kFlags = Tween::kMove | Tween::kScale | Tween::kAlpha;
  StepPlan plan;
  // Opaque and at its own size: frame 0 writes the offset only.
  plan.start = {2 * s, -2 * s, 1.0, 1.0, 0, 0, 1.0};
  plan.startScaleAlways = false;
  plan.flaAlphaEffect = true;
  // With s = 400 the y offsets run -800, -800, -800, -400, 0. When the second step lands in place
  // they run -800, -800, 0, -400, 0, so the third step rises instead of dropping.
  const int32_t secondY = secondStepInPlace_ ? 0 : -2 * s;
  plan.rows = {{m.n, 0, kFlags, {s, -2 * s, 0.2, 4.5, 0, 0, 0.5}},
               {m.n, 0, kFlags, {0, secondY, 1.0, 1.0, 0, 0, 1.0}},
               {m.n, 0, kFlags, {0, -s, 4.5, 0.2, 0, 0, 0.5}},
               {m.n, 0, kFlags, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  return plan;
}

}  // namespace quillora
