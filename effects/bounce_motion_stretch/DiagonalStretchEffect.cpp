#include "effects/bounce_motion_stretch/DiagonalStretchEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

// Twips up and left of the place, whatever the font size.
constexpr int32_t kOffset = -1000;
constexpr uint32_t kTurn = Tween::kScale | Tween::kRotate | Tween::kAlpha;

}  // namespace

DiagonalStretchEffect::DiagonalStretchEffect()
    : StepTableEffect({.name = "Diagonal Stretch",
                       .flaStem = "DiagStretch",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

DiagonalStretchEffect::~DiagonalStretchEffect() = default;

std::unique_ptr<TextEffect> DiagonalStretchEffect::clone() const {
  auto copy = std::make_unique<DiagonalStretchEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DiagonalStretchEffect::plan(const StepMeasures& m) const {
  const int32_t h = m.n / 2;
  const int32_t k = m.n - h;
  constexpr uint8_t kSpin = CPicFrame::kSpinTweenOptions;
  const StepState stretched{0, 0, 10.0, 0.5, -15, -15, 0.4};
  const StepState rest{};
  StepPlan plan;
  plan.start = {kOffset, kOffset, 1.0, 1.0, 0, 0, 1.0};
  // Only the translation: the letter starts at its own size.
  plan.startScaleAlways = false;
  plan.rows = {
      {h, 0, Tween::kMove | kTurn, stretched, StepRow::kSameSpan, kSpin},  // slide in, stretching
      {k, 0, kTurn, rest, StepRow::kSameSpan, kSpin},                      // turn back to shape
  };
  // The FLA tweens turn one way, then back the other.
  plan.flaKeys = {
      {h, plan.start, true, kSpin, 0, 2},
      {k, stretched, true, kSpin, 0, 1},
      {1, rest},
  };
  return plan;
}

}  // namespace quillora
