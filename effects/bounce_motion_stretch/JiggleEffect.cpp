/*
 * Builds an entrance of five linear tweens that run one after another. The constructor declares
 * how long they take, and plan() lays them out from a letter's frame count and font size, with
 * wobble offsets that change side and shrink until the last row reaches the neutral state.
 */
#include "effects/bounce_motion_stretch/JiggleEffect.h"

#include <algorithm>
#include <cstdint>

#include "fla/CPicFrame.h"

namespace quillora {

JiggleEffect::JiggleEffect()
    : StepTableEffect({"Jiggle", "Jiggle", kDefaultSpeedMs, [](int64_t n) { return 6 * n; },
                       [](int64_t speed) { return speed / 2 + 4 * speed; }}) {}

JiggleEffect::~JiggleEffect() = default;

std::unique_ptr<TextEffect> JiggleEffect::clone() const {
  auto copy = std::make_unique<JiggleEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan JiggleEffect::plan(const StepMeasures& m) const {
  const int32_t s = m.fontSize;
  const int32_t half = s >> 1;
  // Doubled in 64 bits and capped, as 2 * m.n could overflow 32 bits.
  const int32_t twice = static_cast<int32_t>(std::min<int64_t>(2 * int64_t{m.n}, INT32_MAX));
  constexpr uint32_t kAll = Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha;
  // Spinning tweens, linear.
  constexpr uint8_t kSpin = CPicFrame::kSpinTweenOptions;
  StepPlan plan;
  plan.start = {-s, half, 0.25, 0.25, 35, 35, 0.0};
  // The double row and the four of m.n make up the 6 * n frames declared above: for n = 5, 10 + 20
  // = 30.
  plan.rows = {
      {twice, 0, kAll, {-s, -half, 3.0, 1.5, -6, -60, 1.0}, StepRow::kSameSpan, kSpin},
      {m.n,
       0,
       kAll,
       {stepShare(0.3, s), stepShare(0.3, s), 0.65, 0.65, 20, 20, 0.4},
       StepRow::kSameSpan,
       kSpin},
      {m.n, 0, kAll, {stepShare(-0.2, s), 0, 1.2, 1.2, -20, -20, 1.0}, StepRow::kSameSpan, kSpin},
      {m.n, 0, kAll, {stepShare(0.1, s), 0, 0.8, 0.8, 10, 10, 0.7}, StepRow::kSameSpan, kSpin},
      {m.n, 0, kAll, {0, 0, 1.0, 1.0, 0, 0, 1.0}, StepRow::kSameSpan, kSpin},
  };
  return plan;
}

}  // namespace quillora
