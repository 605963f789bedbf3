/*
 * Turns the drop distance and the font size into a six-step plan for the StepTableEffect base.
 * plan() converts the distance once, then uses it with alternating sign for bounces that grow the
 * letter from 0.5 to 0.9 of its size. Only the last two steps rotate the letter or move it
 * sideways, and they end on its place at full size.
 */
#include "effects/bounce_motion_stretch/BounceStretchEffect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

int32_t bounceStretchShare(double part, int32_t value) {
  return static_cast<int32_t>(part * value);
}

}  // namespace

BounceStretchEffect::BounceStretchEffect()
    : StepTableEffect({"Bounce Stretch", "BounceStretch", kDefaultSpeedMs, nullptr,
                       [](int64_t speed) { return 4 * speed; }, "distance", kDefaultDistance,
                       "Drop Distance:", 80}) {}

BounceStretchEffect::~BounceStretchEffect() = default;

std::unique_ptr<TextEffect> BounceStretchEffect::clone() const {
  auto copy = std::make_unique<BounceStretchEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan BounceStretchEffect::plan(const StepMeasures& m) const {
  // Four bounces of h frames each, then the stretch and the spring back of n each.
  const int32_t h = m.n >> 1;
  // Pixels to twips, multiplied in 64 bits so that a large distance can't overflow. The result is
  // held to half the 32-bit range, which leaves room to negate d below. The default 50 gives 1000:
  // the letter starts at 1000, below its place, then goes to -1000, 900, -800 and 0.
  const int32_t d = static_cast<int32_t>(std::clamp<int64_t>(int64_t{distance} * 20,
                                                             std::numeric_limits<int32_t>::min() / 2,
                                                             std::numeric_limits<int32_t>::max() / 2));
  const int32_t s = m.fontSize;
  constexpr uint8_t kSpin = CPicFrame::kSpinTweenOptions;
  StepPlan plan;
  plan.start = {0, d, 0.5, 0.5, 0, 0, 0.0};
  plan.rows = {
      {h,
       100,
       Tween::kMove | Tween::kScale | Tween::kAlpha,
       {0, -d, 0.6, 0.6, 0, 0, 1.0}},                                                      // rise, fading in
      {h, -100, Tween::kMove | Tween::kScale, {0, bounceStretchShare(0.9, d), 0.7, 0.7}},  // fall
      {h, 100, Tween::kMove | Tween::kScale, {0, bounceStretchShare(0.8, -d), 0.8, 0.8}},  // rise
      {h, -100, Tween::kMove | Tween::kScale, {0, 0, 0.9, 0.9}},                           // settle
      {m.n,
       100,
       Tween::kMove | Tween::kScale | Tween::kRotate,
       {s, 0, 5.0, 2.0, 0, 60},
       StepRow::kSameSpan,
       kSpin},  // stretch
      {m.n,
       -100,
       Tween::kMove | Tween::kScale | Tween::kRotate,
       {0, 0, 1.0, 1.0, 0, 0},
       StepRow::kSameSpan,
       kSpin},  // spring back
  };
  return plan;
}

}  // namespace quillora
