/*
 * Describes, as a table of steps, a letter that is tinted through four fixed colours and back to
 * its own, with one tween of m.n frames per step. The constructor hands the base class the
 * duration rules and plan() hands it the rows, so the five rows must agree with the factor 5 in
 * both lambdas.
 */
#include "effects/shape_script/RainbowEffect.h"

#include <array>

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

// COLORREF: red in the low byte.
constexpr std::array<uint32_t, 4> kColors = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFF0000};

}  // namespace

RainbowEffect::RainbowEffect()
    : StepTableEffect({"Rainbow", "Rainbow", kDefaultSpeedMs, [](int64_t n) { return 5 * n; },
                       [](int64_t speed) { return 5 * speed; }, nullptr, 0, nullptr, 0, 40, 500, kLetter,
                       false}) {}

RainbowEffect::~RainbowEffect() = default;

std::unique_ptr<TextEffect> RainbowEffect::clone() const {
  auto copy = std::make_unique<RainbowEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan RainbowEffect::plan(const StepMeasures& m) const {
  constexpr uint8_t kOptions = CPicFrame::kDefaultTweenOptions;
  StepPlan plan;
  plan.startScaleAlways = false;
  plan.ownColor = m.textColor;
  for (const uint32_t color : kColors) plan.rows.push_back(StepRow::tintRamp(m.n, color, kOptions));
  // Back to the text's own colour.
  plan.rows.push_back(StepRow::tintRamp(m.n, std::nullopt, kOptions));
  return plan;
}

}  // namespace quillora
