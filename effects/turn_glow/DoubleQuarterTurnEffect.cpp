/*
 * Extends the quarter turn's step plan by a row that brings the letter back to a 45-degree slant,
 * and doubles the reported length to match.
 */
#include "effects/turn_glow/DoubleQuarterTurnEffect.h"

namespace quillora {

DoubleQuarterTurnEffect::DoubleQuarterTurnEffect()
    : QuarterTurnEffect({.name = "Double Quarter Turn",
                         .flaStem = "QuarterTurn",
                         .defaultSpeedMs = kDefaultSpeedMs,
                         .durationFrames = [](int64_t n) -> int64_t { return 2 * n; },
                         .durationMs = [](int64_t speed) -> int64_t { return 2 * speed; },
                         .speedFiltered = false},
                        45) {}

DoubleQuarterTurnEffect::~DoubleQuarterTurnEffect() = default;

std::unique_ptr<TextEffect> DoubleQuarterTurnEffect::clone() const {
  auto copy = std::make_unique<DoubleQuarterTurnEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DoubleQuarterTurnEffect::plan(const StepMeasures& m) const {
  constexpr uint32_t kShear = Tween::kScale | Tween::kRotate;
  StepPlan plan = QuarterTurnEffect::plan(m);
  // Lasts m.n frames because durationFrames returns 2 * n: at n = 12 the length is 24, and this
  // row fills the last 12.
  plan.rows.push_back({m.n, 0, kShear, slant(45), StepRow::kSameSpan, 6});
  return plan;
}

}  // namespace quillora
