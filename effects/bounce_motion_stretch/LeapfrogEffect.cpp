#include "effects/bounce_motion_stretch/LeapfrogEffect.h"

#include <algorithm>

#include "engine/CirclePath.h"
#include "fla/CPicFrame.h"
#include "foundation/util/Easing.h"

namespace quillora {

namespace {

// Loop point i of f: round the circle from the place (270 degrees) through 355 degrees,
// faster and faster, turning from -45 to 360 degrees.
StepState loopPoint(int32_t i, int32_t f, int32_t radius) {
  double angle = easeInQuad(i, 0, 355, f) + 270;
  if (angle > 360) angle -= 360;
  const double turn = easeInQuad(i, 0, 405, f) - 45;
  PathPose pose;
  CirclePath::placeOnCircle(pose, static_cast<float>(radius), angle, 1);
  return {pose.x, pose.y, 1.0, 1.0, turn, turn, 1.0};
}

}  // namespace

LeapfrogEffect::LeapfrogEffect()
    : StepTableEffect({.name = "Leapfrog",
                       .flaStem = "Leapfrog",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t f) -> int64_t { return f + 2 * (f >> 1); },
                       .durationMs = [](int64_t speed) -> int64_t { return speed + 2 * (speed >> 1); },
                       .distanceKey = "radius",
                       .defaultDistance = kDefaultRadius,
                       .distanceLabel = "Radius:",
                       .distanceLabelWidth = 50,
                       .distanceEditWidth = 40,
                       .defaultDelayMs = 400,
                       .speedFiltered = false,
                       // Doubled in twips, the circle still fits in 32 bits.
                       .maxDistance = CirclePath::kMaxRadius}) {}

LeapfrogEffect::~LeapfrogEffect() = default;

std::unique_ptr<TextEffect> LeapfrogEffect::clone() const {
  auto copy = std::make_unique<LeapfrogEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan LeapfrogEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const int32_t h = f >> 1;
  const int32_t radius = static_cast<int32_t>(int64_t{distance} * 20);
  StepPlan plan;
  plan.start = {0, 0, 5.0, 5.0, -165, -165, 0.0};
  // Spin in, growing to full size and fading in.
  StepRow spin{
      h, 100, Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha, {0, 0, 1.0, 1.0, -45, -45, 1.0}};
  spin.tweenOptions = CPicFrame::kSpinTweenOptions;
  plan.rows.push_back(spin);
  // The loop, one placement per frame; a loop longer than a clip holds ends on its last
  // point.
  const int64_t room = CirclePath::kFrameLimit - 1 - int64_t{h};
  const int64_t points = std::min<int64_t>(f, std::max<int64_t>(room, 0));
  for (int64_t k = 1; k <= points; ++k)
    plan.rows.push_back(StepRow::place(loopPoint(static_cast<int32_t>(k == points ? f : k), f, radius)));
  // Into the place: the last loop point turned a whole circle, so the letter arrives
  // upright without turning back. Without a loop it would still lean from the spin.
  StepRow home{h, 50, Tween::kMove, {0, 0, 1.0, 1.0, 0, 0, 1.0}};
  if (points < 1) home.flags |= Tween::kRotate;
  home.tweenOptions = CPicFrame::kDefaultTweenOptions;
  home.flaEnd = StepState{};
  plan.rows.push_back(home);
  return plan;
}

}  // namespace quillora
