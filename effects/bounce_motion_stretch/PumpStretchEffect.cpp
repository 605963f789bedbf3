#include "effects/bounce_motion_stretch/PumpStretchEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

// The four steps' lengths summed before one truncation: the item may reserve up to two
// frames more than the clip plays.
int64_t pumpLength(int64_t value) {
  const auto v = static_cast<double>(value);
  return static_cast<int64_t>(0.8 * v + 0.6 * v + 0.5 * v + v);
}

}  // namespace

PumpStretchEffect::PumpStretchEffect()
    : StepTableEffect({.name = "Pump Stretch",
                       .flaStem = "PumpStretch",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = pumpLength,
                       .durationMs = pumpLength,
                       .speedFiltered = false}) {}

PumpStretchEffect::~PumpStretchEffect() = default;

std::unique_ptr<TextEffect> PumpStretchEffect::clone() const {
  auto copy = std::make_unique<PumpStretchEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan PumpStretchEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const int32_t s = m.fontSize;
  constexpr uint32_t kAll = Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha;
  StepPlan plan;
  plan.start = {0, 0, 1.0, 1.0, 0, 0, 0.5};
  plan.startScaleAlways = false;
  plan.flaAlphaEffect = true;
  // The document's first keyframe shows the letter at half its height.
  plan.flaStart = StepState{0, 0, 1.0, 0.5, 0, 0, 0.5};
  const uint8_t options = CPicFrame::kSpinTweenOptions;
  plan.rows = {
      {f, 100, kAll, {-2 * s, -2 * s, 20.0, 2.0, -15, -20, 0.3}, StepRow::kSameSpan, options},
      {stepShare(0.8, f), -100, kAll, {-s, s, 1.0, 1.0, -30, -30, 1.0}, StepRow::kSameSpan, options},
      {stepShare(0.6, f), 100, kAll, {s, -s, 2.0, 1.0, 20, 20, 0.3}, StepRow::kSameSpan, options},
      {stepShare(0.5, f), -100, kAll, {0, 0, 1.0, 1.0, 0, 0, 1.0}, StepRow::kSameSpan, options},
  };
  return plan;
}

}  // namespace quillora
