/*
 * Drops a letter from above the stage and lets it bounce six times, each bounce lower than the one
 * before. The plan is a chain of tween rows: one fall, then pairs of a rise and a drop. Frame
 * counts scale with the speed's n frames and heights with the font size, so the bounce keeps its
 * proportions.
 */
#include "effects/bounce_motion_stretch/HardBounceEffect.h"

#include <algorithm>
#include <cstdint>

#include "fla/CPicFrame.h"

namespace quillora {

HardBounceEffect::HardBounceEffect()
    : StepTableEffect({"Hard Bounce", "HardBounce", kDefaultSpeedMs, nullptr, [](int64_t speed) {
                         const double ms = static_cast<double>(speed);
                         return static_cast<int64_t>(1.6 * ms + 0.8 * ms + 0.4 * ms + 1.2 * ms + 0.6 * ms +
                                                     ms);
                       }}) {}

HardBounceEffect::~HardBounceEffect() = default;

std::unique_ptr<TextEffect> HardBounceEffect::clone() const {
  auto copy = std::make_unique<HardBounceEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan HardBounceEffect::plan(const StepMeasures& m) const {
  // Each share serves both the rise and the drop of a bounce; with n = 20 they come to about 16,
  // 12, 8, 6 and 4 frames.
  const int32_t t8 = stepShare(0.8, m.n);
  const int32_t t6 = stepShare(0.6, m.n);
  const int32_t t4 = stepShare(0.4, m.n);
  const int32_t t3 = stepShare(0.3, m.n);
  const int32_t t2 = stepShare(0.2, m.n);
  const int32_t s = m.fontSize;
  // Only the first keyframe sets its tween options; the others keep a new frame's.
  constexpr uint8_t kKept = CPicFrame::kDefaultTweenOptions;
  StepPlan plan;
  // Negative y is up, so the letter starts invisible one stage height above its place.
  plan.start = {0, -m.stageHeight, 1.0, 1.0, 0, 0, 0.0};
  // Order matters, as each row starts where the last one ended. Rises ease by 80 to slow towards
  // the peak and drops by -80 to speed up towards the ground. With s = 400 the peaks lie at about
  // -800, -600, -400, -320, -200 and -80, and each drop returns to 0.
  plan.rows = {
      {m.n, -80, Tween::kMove | Tween::kAlpha, {0, 0}},  // fall in, fading in
      {t8, 80, Tween::kMove, {0, -2 * s}, StepRow::kSameSpan, kKept},
      {t8, -80, Tween::kMove, {0, 0}, StepRow::kSameSpan, kKept},
      {t6, 80, Tween::kMove, {0, stepShare(-1.5, s)}, StepRow::kSameSpan, kKept},
      {t6, -80, Tween::kMove, {0, 0}, StepRow::kSameSpan, kKept},
      {t4, 80, Tween::kMove, {0, -s}, StepRow::kSameSpan, kKept},
      {t4, -80, Tween::kMove, {0, 0}, StepRow::kSameSpan, kKept},
      {t3, 80, Tween::kMove, {0, stepShare(-0.8, s)}, StepRow::kSameSpan, kKept},
      {t3, -80, Tween::kMove, {0, 0}, StepRow::kSameSpan, kKept},
      {t3, 80, Tween::kMove, {0, stepShare(-0.5, s)}, StepRow::kSameSpan, kKept},
      {t3, -80, Tween::kMove, {0, 0}, StepRow::kSameSpan, kKept},
      {t2, 80, Tween::kMove, {0, stepShare(-0.2, s)}, StepRow::kSameSpan, kKept},
      {t2, -80, Tween::kMove, {0, 0}, StepRow::kSameSpan, kKept},
  };
  return plan;
}

}  // namespace quillora
