/*
 * Builds the four-step table that flings a letter out to one side and back, then to the opposite
 * side and back. The constructor supplies the name, the default speed and the two length formulas,
 * while plan() supplies the states. The rows of plan() have to add up to the length that
 * durationFrames gives for the same f.
 */
#include "effects/bounce_motion_stretch/TiltedStretchEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

TiltedStretchEffect::TiltedStretchEffect()
    : StepTableEffect({.name = "Tilted Stretch",
                       .flaStem = "TiltedStretch",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t f) { return 2 * (f + f / 3); },
                       .durationMs = [](int64_t speed) { return 2 * (speed + speed / 3); },
                       .speedFiltered = false}) {}

TiltedStretchEffect::~TiltedStretchEffect() = default;

std::unique_ptr<TextEffect> TiltedStretchEffect::clone() const {
  auto copy = std::make_unique<TiltedStretchEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan TiltedStretchEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  // Drops the remainder just as durationFrames does: for f = 20, t is 6 and the rows take 20 + 6 +
  // 20 + 6 = 52 frames, which equals 2 * (20 + 20 / 3).
  const int32_t t = f / 3;
  constexpr uint32_t kAll = Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha;
  constexpr uint8_t kSpin = CPicFrame::kSpinTweenOptions;
  const StepState rest{};
  StepPlan plan;
  plan.start = rest;
  plan.startScaleAlways = false;
  // Flung out decelerating, snapped back accelerating; the FLA tweens turn one way out
  // and the other way back.
  StepRow out{f, 100, kAll, {kFlingX, -kFlingY, 10.0, 7.0, -15, -15, 0.4}, StepRow::kSameSpan, kSpin};
  out.rotateDirection = 2;
  StepRow back{t, -100, kAll, rest, StepRow::kSameSpan, kSpin};
  back.rotateDirection = 1;
  StepRow outOther{f, 100, kAll, {-kFlingX, kFlingY, 10.0, 7.0, 15, 15, 0.4}, StepRow::kSameSpan, kSpin};
  outOther.rotateDirection = 1;
  StepRow backOther{t, -100, kAll, rest, StepRow::kSameSpan, kSpin};
  backOther.rotateDirection = 2;
  plan.rows = {out, back, outOther, backOther};
  return plan;
}

}  // namespace quillora
