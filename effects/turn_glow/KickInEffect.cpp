/*
 * Describes a two-step letter animation as a table: the constructor gives the base its names and
 * timing, and plan() returns the rows, which have to fill the declared n frames between them.
 */
#include "effects/turn_glow/KickInEffect.h"

#include <iterator>
#include <limits>

namespace quillora {

KickInEffect::KickInEffect()
    : StepTableEffect({.name = "Kick In",
                       .flaStem = "KickIn",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .speedFiltered = false}) {}

KickInEffect::~KickInEffect() = default;

std::unique_ptr<TextEffect> KickInEffect::clone() const {
  auto copy = std::make_unique<KickInEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan KickInEffect::plan(const StepMeasures& m) const {
  // The first row takes what this share leaves, so however it rounds the two add up to m.n: of 20
  // frames, about 14 go to the return and 6 to the blow-up.
  const int32_t c = stepShare(0.7, m.n);
  StepPlan plan;
  plan.rows = {
      {m.n - c,
       0,
       Tween::kScale | Tween::kRotate | Tween::kAlpha,
       {0, 0, 6.0, 4.0, -60, -55, 0.2},
       StepRow::kSameSpan,
       6},                                                                                // blow up
      {c, 0, Tween::kScale | Tween::kRotate | Tween::kAlpha, {}, StepRow::kSameSpan, 6},  // snap back
  };
  return plan;
}

}  // namespace quillora
