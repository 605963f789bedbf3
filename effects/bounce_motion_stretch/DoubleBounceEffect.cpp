#include "effects/bounce_motion_stretch/DoubleBounceEffect.h"

namespace quillora {

DoubleBounceEffect::DoubleBounceEffect()
    : StepTableEffect({"Double Bounce", "DoubleBounce", kDefaultSpeedMs, [](int64_t n) { return 2 * n; },
                       [](int64_t speed) { return 2 * speed; }}) {}

DoubleBounceEffect::~DoubleBounceEffect() = default;

std::unique_ptr<TextEffect> DoubleBounceEffect::clone() const {
  auto copy = std::make_unique<DoubleBounceEffect>();
  copy->copySettings(this);
  return copy;
}

void DoubleBounceEffect::copyParameters(const TextEffect& other) {
  // The speed and the hidden height, only from another "Double Bounce".
  if (const auto* source = dynamic_cast<const DoubleBounceEffect*>(&other)) {
    speedMs = source->speedMs;
    bounceHeight = source->bounceHeight;
  }
}

StepPlan DoubleBounceEffect::plan(const StepMeasures& m) const {
  const int32_t h2 = m.n >> 1;
  const int32_t drop = bounceHeight * 20;
  StepPlan plan;
  plan.start = {0, -drop, 2.5, 2.5};
  // The FLA symbol spans h2, n, h2 where the clip plays n, h2, h2.
  plan.rows = {
      {m.n, -80, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}, h2},
      {h2, 80, Tween::kMove | Tween::kScale, {0, -20 * (bounceHeight / 2), 2.0, 2.0}, m.n},
      {h2, 80, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}, h2},
  };
  return plan;
}

}  // namespace quillora
