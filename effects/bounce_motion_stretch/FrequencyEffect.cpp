#include "effects/bounce_motion_stretch/FrequencyEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "foundation/ui/EditField.h"

namespace quillora {

FrequencyEffect::FrequencyEffect()
    : StepTableEffect({.name = "Frequency",
                       .flaStem = "Frequency",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       // One speed per height, and one more for the return to the letter's own.
                       .durationFrames = [](int64_t n) { return 34 * n; },
                       .durationMs = [](int64_t speed) { return 34 * speed; }}) {}

FrequencyEffect::~FrequencyEffect() = default;

const EffectParameters* FrequencyEffect::parameters() const {
  static constexpr EffectParameters kFrequencyParameters{
      .list = {{.xml = "speed",
                .field = ownField(&FrequencyEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "frequency_scale",
                .field = ownField(&FrequencyEffect::frequencyScale),
                .defaultValue = kDefaultScale,
                .low = -kMaxScale,
                .high = kMaxScale}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(6003, 40, "Scale:"),
                                    cells::edit(6004, 40, 1, EditField::kUnsignedDecimal)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kFrequencyParameters;
}

std::unique_ptr<TextEffect> FrequencyEffect::clone() const {
  auto copy = std::make_unique<FrequencyEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan FrequencyEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const double s = frequencyScale;
  const StepState rest{};
  StepPlan plan;
  plan.start = rest;
  plan.startScaleAlways = false;
  // The FLA symbol starts at rest for one speed, then shows each height where the clip
  // reaches it, and tweens back to the letter's own height in one more speed.
  plan.flaKeys.push_back({f, rest, true});
  for (const double height : kHeights) {
    const StepState pulse{0, 0, 1.0, height * s};
    plan.rows.push_back({f, 0, Tween::kScale, pulse});
    plan.flaKeys.push_back({f, pulse, true});
  }
  plan.flaKeys.push_back({1, rest});
  // The clip puts the letter back to its own height at once, and stops a frame later.
  plan.rows.push_back(StepRow::place(rest));
  plan.minStopFrame = plan.swfFrames() + 1;
  return plan;
}

}  // namespace quillora
