#include "effects/turn_glow/StairFlipEffect.h"

#include <iterator>
#include <limits>

namespace quillora {

namespace {
// Twice the distance in twips (the start stands two steps up) stays within 32 bits.
constexpr int32_t kStairFlipMaxTwipsDistance = std::numeric_limits<int32_t>::max() / 40;

}  // namespace

StairFlipEffect::StairFlipEffect()
    : StepTableEffect({.name = "Stair Flip",
                       .flaStem = "StairFlip",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n + 4 * (n / 2); },
                       .durationMs = [](int64_t speed) -> int64_t { return speed + 4 * (speed / 2); },
                       .distanceKey = "stair_size",
                       .defaultDistance = 50,
                       .distanceLabel = "Stair SIze:",
                       .distanceLabelWidth = 60,
                       .distanceEditWidth = 40,
                       .speedFiltered = false,
                       .maxDistance = kStairFlipMaxTwipsDistance}) {}

StairFlipEffect::~StairFlipEffect() = default;

std::unique_ptr<TextEffect> StairFlipEffect::clone() const {
  auto copy = std::make_unique<StairFlipEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan StairFlipEffect::plan(const StepMeasures& m) const {
  const int32_t z = 20 * distance;
  const int32_t h = m.n / 2;
  // A flip passes edge-on between two of its steps; with no frames there is none to share.
  const double x = m.n > 0 ? 90.0 - 180.0 / m.n : 90.0;
  const int32_t q = m.n > 0 ? z / m.n : 0;
  const int32_t s2 = z / 2;
  StepPlan plan;
  plan.start = {z, -2 * z, 0.25, 1.0, 180, 0, 0.0};
  constexpr uint32_t kFlip = Tween::kMove | Tween::kScale | Tween::kRotate;
  StepRow across{h, 0, kFlip, {z - 2 * s2, -z, 1.0, 1.0, 0, 0}};
  StepRow down{h, 0, kFlip, {z - 2 * s2, -z + 2 * s2, 1.0, 1.0, 0, 0}};
  plan.rows = {
      {m.n, 0, kFlip | Tween::kAlpha, {z, -z, 1.0, 1.0, 0, 0, 1.0}},  // fade in a step lower
      {h, 0, kFlip, {z - s2, -z, 1.0, 1.0, -x, 0}},                   // flip sideways ...
      across.from(x, 0),                                              // ... and on, a step left
      {h, 0, kFlip, {z - 2 * s2, -z + s2, 1.0, 1.0, 0, -x}},          // flip over ...
      down.from(0, x),                                                // ... and on, a step down
  };
  const auto key = [](int32_t span, StepState pose, bool tween, uint8_t options) {
    return FlaKey{span, pose, tween, options};
  };
  plan.flaKeys = {
      key(m.n, {z, -2 * z, 0.25, 0.25, 180, 0, 0.0}, true, 6),
      key(h, {z, -z}, true, 4),
      key(1, {z - s2, -z, 1.0, 1.0, -x, 0}, false, 2),
      key(h - 1, {z - s2 - q, -z, 1.0, 1.0, x, 0}, true, 4),
      key(h, {z - 2 * s2 - q, -z}, true, 4),
      key(1, {z - 2 * s2 - q, -z + s2, 1.0, 1.0, 0, x}, false, 2),
      key(h - 1, {z - 2 * s2 - q, -z + s2 + q, 1.0, 1.0, 0, -x}, true, 4),
      key(1, {}, false, 2),
  };
  return plan;
}

}  // namespace quillora
