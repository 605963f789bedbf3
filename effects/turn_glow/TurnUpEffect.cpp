/*
 * Builds a one-step plan that takes each letter from an upside-down, transparent pose below its
 * place to rest.
 */
#include "effects/turn_glow/TurnUpEffect.h"

namespace quillora {

TurnUpEffect::TurnUpEffect()
    : StepTableEffect({.name = "Turn Up",
                       .flaStem = "TurnUp",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .speedFiltered = false}) {}

TurnUpEffect::~TurnUpEffect() = default;

std::unique_ptr<TextEffect> TurnUpEffect::clone() const {
  auto copy = std::make_unique<TurnUpEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan TurnUpEffect::plan(const StepMeasures& m) const {
  // Half the font size, in twips.
  const int32_t below = m.fontSize / 2;
  StepPlan plan;
  plan.start = {0, below, 1.0, 1.0, 180, 180, 0.0};
  // The FLA side gets its own start because its width differs, 0.5 against 1.0 in plan.start;
  // equal angles of 180 on both axes make a half turn, not a mirror image.
  plan.flaStart = StepState{0, below, 0.5, 1.0, 180, 180, 0.0};
  plan.rows = {
      {m.n, 100, Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha, {}, StepRow::kSameSpan, 6},
  };
  return plan;
}

}  // namespace quillora
