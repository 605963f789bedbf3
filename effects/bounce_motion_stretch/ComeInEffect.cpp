/*
 * Brings a letter to rest with a single tween row from a displaced, tilted start state. The row
 * lasts n + 1 frames, the same count the duration function reports, so the two must change
 * together.
 */
#include "effects/bounce_motion_stretch/ComeInEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

ComeInEffect::ComeInEffect()
    : StepTableEffect({.name = "Come In",
                       .flaStem = "ComeIn",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n + 1; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

ComeInEffect::~ComeInEffect() = default;

std::unique_ptr<TextEffect> ComeInEffect::clone() const {
  auto copy = std::make_unique<ComeInEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan ComeInEffect::plan(const StepMeasures& m) const {
  const int32_t s = m.fontSize;
  StepPlan plan;
  plan.start = {s, stepShare(-0.5, s), 0.8, 0.8, 0, -80, 0.5};
  // The sum is formed in 64 bits, so adding one cannot overflow before stepFrames takes it.
  plan.rows = {
      {stepFrames(int64_t{m.n} + 1),
       0,
       Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha,
       {0, 0},
       StepRow::kSameSpan,
       CPicFrame::kSpinTweenOptions},
  };
  plan.flaAlphaEffect = true;
  return plan;
}

}  // namespace quillora
