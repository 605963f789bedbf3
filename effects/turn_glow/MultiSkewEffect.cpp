/*
 * Builds a row table from a list of skewed poses, alternating instant jumps with tweens, and hands
 * it to the base together with durations that have to match the list's length.
 */
#include "effects/turn_glow/MultiSkewEffect.h"

#include <iterator>
#include <limits>

namespace quillora {

// Six tweens of n frames plus 5, one for each place row in plan(): n = 12 gives 77. Adding or
// dropping a pose means changing both duration formulas.
MultiSkewEffect::MultiSkewEffect()
    : StepTableEffect({.name = "Multi Skew",
                       .flaStem = "MultiSkew",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return 6 * n + 5; },
                       .durationMs = [](int64_t speed) -> int64_t { return 6 * speed; },
                       .speedFiltered = false}) {}

MultiSkewEffect::~MultiSkewEffect() = default;

std::unique_ptr<TextEffect> MultiSkewEffect::clone() const {
  auto copy = std::make_unique<MultiSkewEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan MultiSkewEffect::plan(const StepMeasures& m) const {
  // Each segment leaps to its pose and relaxes over n frames.
  constexpr StepState kPoses[] = {{0, 0, 3.0, 2.0, 45, 0},    {0, 0, 3.0, 2.0, -45, 0},
                                  {0, 0, 2.0, 3.0, 0, -45},   {0, 0, 2.0, 3.0, 0, 45},
                                  {0, 0, 2.5, 2.5, -30, -60}, {0, 0, 2.5, 2.5, 30, 60}};
  constexpr StepState kSmall{0, 0, 0.75, 0.75, 0, 0};
  StepPlan plan;
  plan.start = kPoses[0];
  for (size_t k = 0; k < std::size(kPoses); ++k) {
    // The first pose is already the plan's start; each later one needs a place row, so that the
    // letter jumps there instead of tweening from the small size.
    if (k > 0) plan.rows.push_back(StepRow::place(kPoses[k]));
    const bool last = k + 1 == std::size(kPoses);
    plan.rows.push_back(
        {m.n, 0, Tween::kScale | Tween::kRotate, last ? StepState{} : kSmall, StepRow::kSameSpan, 6});
  }
  return plan;
}

}  // namespace quillora
