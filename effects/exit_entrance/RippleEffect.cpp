/*
 * Describes a wave-shaped entrance as a table of four equal legs, which plan() supplies to
 * StepTableEffect. The letter moves sideways to its place while it rises to one peak, returns to
 * the middle, dips to the other peak and comes to rest. At both peaks it is ten times as wide and
 * at 0.4 alpha. Distances are stored in pixels and become twips only when the plan is made.
 */
#include "effects/exit_entrance/RippleEffect.h"

#include <algorithm>

#include "effects/exit_entrance/NoneOutEffect.h"

namespace quillora {

namespace {

constexpr uint32_t kLeg = Tween::kMove | Tween::kScale | Tween::kAlpha;

// Holds an offset to the limits parameters() declares, before plan() multiplies it by 20 and then
// by up to 4. Negative values pass and mirror the path.
int32_t rippleOffset(int32_t pixels) {
  return std::clamp(pixels, -RippleEffect::kMaxOffset, RippleEffect::kMaxOffset);
}

}  // namespace

RippleEffect::RippleEffect()
    : StepTableEffect({.name = "Ripple",
                       .flaStem = "Ripple",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .defaultDistance = kDefaultDistance,
                       .speedFiltered = false}) {}

RippleEffect::~RippleEffect() = default;

std::unique_ptr<TextEffect> RippleEffect::clone() const {
  auto copy = std::make_unique<RippleEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan RippleEffect::plan(const StepMeasures& m) const {
  // Where both clamped distances are 10, h and v are 200 twips: x runs through -800, -600, -400,
  // -200 and 0, while y goes 0, -200, 0, 200 and 0.
  const int32_t h = rippleOffset(distance) * 20;
  const int32_t v = rippleOffset(verticalDistance) * 20;
  // Whole frames only: 26 give four legs of 6, and fewer than 4 give legs of 0.
  const int32_t q = m.n / 4;
  StepPlan plan;
  plan.start = {-4 * h, 0, 1.0, 1.0, 0, 0, 1.0};
  plan.rows = {
      {q, 0, kLeg, {-3 * h, -v, 10.0, 1.0, 0, 0, 0.4}},  // up to the first peak, wide and faint
      {q, 0, kLeg, {-2 * h, 0, 1.0, 1.0, 0, 0, 1.0}},    // down to the middle
      {q, 0, kLeg, {-h, v, 10.0, 1.0, 0, 0, 0.4}},       // down to the second peak
      {q, 0, kLeg, {0, 0, 1.0, 1.0, 0, 0, 1.0}},         // up into place
  };
  return plan;
}

const EffectParameters* RippleEffect::parameters() const {
  // Nothing here depends on an object, so all Ripple effects share one static description. Each
  // edit's id is its label's plus 1, and its last number matches the parameter's place in the
  // list.
  static constexpr EffectParameters kRippleParameters{
      .list = {{.xml = "speed",
                .field = ownField(&RippleEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "hdist",
                .field = ownField(&RippleEffect::distance),
                .defaultValue = kDefaultDistance,
                .low = -kMaxOffset,
                .high = kMaxOffset},
               {.xml = "vdist",
                .field = ownField(&RippleEffect::verticalDistance),
                .defaultValue = kDefaultDistance,
                .low = -kMaxOffset,
                .high = kMaxOffset}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, false),
                         {.cells = {cells::label(kHorizontalLabelId, 60, "H Distance:"),
                                    cells::edit(kHorizontalLabelId + 1, 40, 1),
                                    cells::label(kVerticalLabelId, 60, "V Distance:"),
                                    cells::edit(kVerticalLabelId + 1, 40, 2)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kRippleParameters;
}

}  // namespace quillora
