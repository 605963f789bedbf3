/*
 * Builds a table in which a letter alternates between peaks above its place and points on the base
 * line, changing sides as the swing shrinks.
 */
#include "effects/bounce_motion_stretch/TriangleBounceEffect.h"

namespace quillora {

TriangleBounceEffect::TriangleBounceEffect()
    : StepTableEffect({"Triangle Bounce", "TriangleBounce", kDefaultSpeedMs, [](int64_t n) { return 9 * n; },
                       [](int64_t speed) { return 9 * speed; }}) {}

TriangleBounceEffect::~TriangleBounceEffect() = default;

std::unique_ptr<TextEffect> TriangleBounceEffect::clone() const {
  auto copy = std::make_unique<TriangleBounceEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan TriangleBounceEffect::plan(const StepMeasures& m) const {
  const int32_t s = m.fontSize;
  const int32_t s15 = static_cast<int32_t>(1.5 * s);
  // On the base line half size and half transparent, at the tops whole.
  const StepState base{0, 0, 0.5, 0.5, 0, 0, 0.5};
  const StepState top{};
  const auto at = [](StepState state, int32_t x, int32_t y) {
    state.x = x;
    state.y = y;
    return state;
  };
  // Each corner becomes one row of m.n frames, so a change in their number needs the same change
  // to the 9 in both length formulas. With s = 400 the base line points run from the start at
  // -1200 through 1200, -800, 600 and -400, before the letter rests at 0, 0.
  const StepState corners[] = {at(top, 0, -3 * s),  at(base, 3 * s, 0), at(top, 0, -2 * s),
                               at(base, -2 * s, 0), at(top, 0, -s15),   at(base, s15, 0),
                               at(top, 0, -s),      at(base, -s, 0),    top};
  StepPlan plan;
  plan.start = at(base, -3 * s, 0);
  for (const StepState& corner : corners)
    plan.rows.push_back({m.n, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, corner});
  return plan;
}

}  // namespace quillora
