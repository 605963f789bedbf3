#include "effects/exit_entrance/DiamondTwistEffect.h"

#include <algorithm>
#include <limits>

namespace quillora {

namespace {

constexpr uint32_t kCornerLeg = Tween::kMove | Tween::kScale | Tween::kRotate;

}  // namespace

DiamondTwistEffect::DiamondTwistEffect()
    : StepTableEffect({.name = "Diamond Twist",
                       .flaStem = "Diamond",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 5 * n + 1; },
                       .durationMs = [](int64_t speed) { return 5 * speed; },
                       .speedFiltered = false}) {}

DiamondTwistEffect::~DiamondTwistEffect() = default;

std::unique_ptr<TextEffect> DiamondTwistEffect::clone() const {
  auto copy = std::make_unique<DiamondTwistEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DiamondTwistEffect::plan(const StepMeasures& m) const {
  const int32_t s = m.fontSize;
  const int32_t d = m.n;
  StepPlan plan;
  plan.start = {0, -s, 1.0, 1.0, 0, 0, 1.0};
  plan.rows = {
      {d, 0, kCornerLeg, {s, 0, 1.0, 1.0, 180, 0}},    // to the right corner, flipped left over right
      {d, 0, kCornerLeg, {0, s, 1.0, 1.0, 180, 180}},  // to the bottom, upside down too
      {d, 0, kCornerLeg, {-s, 0, 1.0, 1.0, 0, 180}},   // to the left, upside down only
      {d, 0, kCornerLeg, {0, -s, 1.0, 1.0, 0, 0}},     // back to the top, upright
      {d, 0, Tween::kMove, {0, 0}},                    // down into place
  };
  for (StepRow& row : plan.rows) row.tweenOptions = 4;
  // The shadow stays until the frame after the letter lands; the clip stops there.
  const int64_t landed = 5 * int64_t{d} + 1;
  const int32_t gone = static_cast<int32_t>(std::min<int64_t>(landed, std::numeric_limits<int32_t>::max()));
  CopyTrack shadow;
  shadow.name = "shadowltr";
  shadow.depth = 2;
  shadow.start = {0, 0, 1.0, 1.0, 0, 0, 0.5};
  shadow.removeFrame = gone;
  plan.copies = {shadow};
  plan.minStopFrame = gone;
  return plan;
}

}  // namespace quillora
