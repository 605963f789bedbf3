#include "effects/bounce_motion_stretch/BounceEffect.h"

namespace quillora {

BounceEffect::BounceEffect()
    : StepTableEffect(
          {"Bounce", "Bounce", kDefaultSpeedMs, nullptr, [](int64_t speed) { return 3 * speed; }}) {}

BounceEffect::~BounceEffect() = default;

std::unique_ptr<TextEffect> BounceEffect::clone() const {
  auto copy = std::make_unique<BounceEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan BounceEffect::plan(const StepMeasures& m) const {
  // The first fall k1, the first squash and recovery a each, the rises and falls k2,
  // the later squashes and recoveries c each.
  const int32_t a = stepShare(0.2, m.n);
  const int32_t k1 = m.n - 2 * a;
  const int32_t b = stepShare(0.6, m.n);
  const int32_t c = stepShare(0.2, b);
  const int32_t k2 = b - 2 * c;
  const int32_t s = m.fontSize;
  const int32_t half = s >> 1;
  StepPlan plan;
  plan.start = {0, -m.stageHeight, 1.0, 1.75, 0, 0, 0.0};
  plan.rows = {
      {k1, -80, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0}},  // fall in, fading in
      {a, 40, Tween::kMove | Tween::kScale, {0, half, 3.25, 0.05}},               // squash
      {a, 0, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}},                     // recover
      {k2, 80, Tween::kMove | Tween::kScale, {0, -2 * s, 1.0, 1.2}},              // rise
      {k2, -80, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}},                  // fall
      {c, 40, Tween::kMove | Tween::kScale, {0, half, 2.0, 0.1}},                 // squash
      {c, 0, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}},                     // recover
      {k2, 80, Tween::kMove | Tween::kScale, {0, -s, 1.0, 1.1}},                  // rise
      {k2, -80, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}},                  // fall
      {c, 40, Tween::kMove | Tween::kScale, {0, half, 2.0, 0.2}},                 // squash
      {c, 0, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}},                     // recover
  };
  return plan;
}

}  // namespace quillora
