/*
 * Plans one tween per letter, from a displaced, turned and widened pose to the letter's own place,
 * over the same m.n frames that the constructor reports as the whole duration.
 */
#include "effects/turn_glow/SmallRollEffect.h"

#include <iterator>
#include <limits>

namespace quillora {

SmallRollEffect::SmallRollEffect()
    : StepTableEffect({.name = "Small Roll",
                       .flaStem = "SmallRoll",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .speedFiltered = false}) {}

SmallRollEffect::~SmallRollEffect() = default;

std::unique_ptr<TextEffect> SmallRollEffect::clone() const {
  auto copy = std::make_unique<SmallRollEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan SmallRollEffect::plan(const StepMeasures& m) const {
  // The offsets follow the font size: at 480 the letter starts at x = -480, y = 120.
  const int32_t x = -m.fontSize;
  const int32_t y = m.fontSize / 4;
  StepPlan plan;
  plan.start = {x, y, 4.0, 1.0, -120, -120, 0.0};
  // Only the vertical scale differs from plan.start; a change to the shared values belongs in both
  // poses.
  plan.flaStart = StepState{x, y, 4.0, 4.0, -120, -120, 0.0};
  plan.rows = {
      {m.n, -80, Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha, {}, StepRow::kSameSpan, 6}};
  return plan;
}

}  // namespace quillora
