/*
 * Describes three short squeezes and a longer settling step as a table for the base class. With no
 * frame function in the traits, the length in frames comes from the table itself, while the length
 * in milliseconds is worked out separately from the speed.
 */
#include "effects/bounce_motion_stretch/SqueezeEffect.h"

namespace quillora {

SqueezeEffect::SqueezeEffect()
    : StepTableEffect({.name = "Squeeze",
                       .flaStem = "Squeeze",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = nullptr,
                       .durationMs =
                           [](int64_t speed) {
                             // Each fifth is cut to whole milliseconds before it is tripled: a
                             // speed of 1004 gives 1004 + 3 * 200 = 1604.
                             return speed + 3 * static_cast<int64_t>(0.2 * static_cast<double>(speed));
                           },
                       .speedFiltered = false}) {}

SqueezeEffect::~SqueezeEffect() = default;

std::unique_ptr<TextEffect> SqueezeEffect::clone() const {
  auto copy = std::make_unique<SqueezeEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan SqueezeEffect::plan(const StepMeasures& m) const {
  const int32_t p = stepShare(0.2, m.n);
  constexpr uint32_t kFlags = Tween::kScale | Tween::kAlpha;
  StepPlan plan;
  plan.start = {0, 0, 1.5, 1.5, 0, 0, 0.0};
  plan.rows = {{p, 0, kFlags, {0, 0, 1.5, 0.5, 0, 0, 0.3}},
               {p, 0, kFlags, {0, 0, 0.5, 1.5, 0, 0, 0.4}},
               {p, 0, kFlags, {0, 0, 2.5, 1.5, 0, 0, 0.5}},
               {m.n, 0, kFlags, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  return plan;
}

}  // namespace quillora
