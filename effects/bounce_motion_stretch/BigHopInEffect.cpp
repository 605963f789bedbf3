#include "effects/bounce_motion_stretch/BigHopInEffect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillora {

namespace {

constexpr uint32_t kHop = Tween::kMove | Tween::kScale | Tween::kAlpha;

}  // namespace

BigHopInEffect::BigHopInEffect()
    : StepTableEffect({.name = "Big Hop In",
                       .flaStem = "BigHopIn",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .defaultDelayMs = 500}) {}

BigHopInEffect::~BigHopInEffect() = default;

std::unique_ptr<TextEffect> BigHopInEffect::clone() const {
  auto copy = std::make_unique<BigHopInEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan BigHopInEffect::plan(const StepMeasures& m) const {
  // The hop takes half the frames, the drop and the growing back a quarter each.
  const int32_t a = m.n / 2;
  const int32_t b = (m.n - a) / 2;
  const int32_t c = m.n - a - b;
  // Offsets are font sizes; five of them still fit in 32 bits.
  const int32_t u = std::min(m.fontSize, std::numeric_limits<int32_t>::max() / 5);
  StepPlan plan;
  plan.start = {-5 * u, 2 * u, 0.5, 0.5, 0, 0, 0.0};
  plan.rows = {
      {a, 100, kHop, {2 * u, -2 * u, 20.0, 1.5, 0, 0, 1.0}},  // hop up, fading in
      {b, -100, kHop, {0, 0, 0.75, 0.75, 0, 0, 0.3}},         // drop onto the place
      {c, 0, kHop, {0, 0, 1.0, 1.0, 0, 0, 1.0}},              // grow to size
  };
  return plan;
}

}  // namespace quillora
