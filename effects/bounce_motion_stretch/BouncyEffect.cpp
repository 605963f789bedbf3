/*
 * Plans nine scale-and-alpha steps on the spot: one shrink to full size, then four pairs that
 * swell and return. Both halves of a pair share one length, and each swell is smaller and less
 * faint than the one before.
 */
#include "effects/bounce_motion_stretch/BouncyEffect.h"

namespace quillora {

BouncyEffect::BouncyEffect()
    : StepTableEffect({"Bouncy", "Bouncy", kDefaultSpeedMs, nullptr, [](int64_t speed) {
                         const double ms = static_cast<double>(speed);
                         // At 800 ms this is 800 + 80 + 560 + 240 + 400 = 2080. Each pulse share
                         // counts once here, while the plan plays it twice.
                         return static_cast<int64_t>(ms + 0.1 * ms + 0.7 * ms + 0.3 * ms + 0.5 * ms);
                       }}) {}

BouncyEffect::~BouncyEffect() = default;

std::unique_ptr<TextEffect> BouncyEffect::clone() const {
  auto copy = std::make_unique<BouncyEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan BouncyEffect::plan(const StepMeasures& m) const {
  const int32_t t7 = stepShare(0.7, m.n);
  const int32_t t5 = stepShare(0.5, m.n);
  const int32_t t3 = stepShare(0.3, m.n);
  // Below ten frames this share is 0, so the last pulse gets no frames.
  const int32_t t1 = stepShare(0.1, m.n);
  constexpr uint32_t kPulse = Tween::kScale | Tween::kAlpha;
  StepPlan plan;
  plan.start = {0, 0, 4.0, 4.0, 0, 0, 0.2};
  plan.rows = {
      {m.n, -80, kPulse, {0, 0, 1.0, 1.0, 0, 0, 1.0}},  // shrink in
      {t7, 80, kPulse, {0, 0, 3.0, 3.0, 0, 0, 0.2}},   {t7, -80, kPulse, {0, 0, 1.0, 1.0, 0, 0, 1.0}},
      {t5, 80, kPulse, {0, 0, 2.2, 2.2, 0, 0, 0.4}},   {t5, -80, kPulse, {0, 0, 1.0, 1.0, 0, 0, 1.0}},
      {t3, 80, kPulse, {0, 0, 1.5, 1.5, 0, 0, 0.6}},   {t3, -80, kPulse, {0, 0, 1.0, 1.0, 0, 0, 1.0}},
      {t1, 80, kPulse, {0, 0, 1.1, 1.1, 0, 0, 0.8}},   {t1, -80, kPulse, {0, 0, 1.0, 1.0, 0, 0, 1.0}},
  };
  return plan;
}

}  // namespace quillora
