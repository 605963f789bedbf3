/*
 * Describes a fall and a spring back as a plan of two steps, which share the n frames the
 * constructor reports as the whole length.
 */
#include "effects/turn_glow/DropFlipEffect.h"

#include <iterator>
#include <limits>

namespace quillora {

namespace {
// The distance in twips stays within 32 bits.
constexpr int32_t kMaxTwipsDistance = std::numeric_limits<int32_t>::max() / 20;

}  // namespace

DropFlipEffect::DropFlipEffect()
    : StepTableEffect({.name = "Drop Flip",
                       .flaStem = "DropFlip",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .distanceKey = "distance",
                       .defaultDistance = 100,
                       .distanceLabel = "Distance:",
                       .distanceLabelWidth = 50,
                       .distanceEditWidth = 50,
                       .speedFiltered = false,
                       .maxDistance = kMaxTwipsDistance}) {}

DropFlipEffect::~DropFlipEffect() = default;

std::unique_ptr<TextEffect> DropFlipEffect::clone() const {
  auto copy = std::make_unique<DropFlipEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DropFlipEffect::plan(const StepMeasures& m) const {
  const int32_t c = stepShare(0.7, m.n);
  // In twips, and negative because y grows downwards: 100 pixels give -2000. The maxDistance given
  // to the base is what keeps the product within 32 bits.
  const int32_t d = -20 * distance;
  StepPlan plan;
  plan.start = {0, d, 4.0, 1.0, 0, 180, 0.0};
  plan.flaStart = StepState{0, d, 1.5, 4.0, 0, 180, 0.0};
  // The second row takes m.n - c instead of a share of its own, so the two add up to m.n however
  // stepShare rounds. The first row has already settled position, angle and alpha, which leaves
  // only the scale to the second.
  plan.rows = {
      {c,
       0,
       Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha,
       {0, 0, 2.2, 0.55, 0, 0, 1.0},
       StepRow::kSameSpan,
       6},                                                     // drop and turn
      {m.n - c, 0, Tween::kScale, {}, StepRow::kSameSpan, 2},  // spring back
  };
  return plan;
}

}  // namespace quillora
