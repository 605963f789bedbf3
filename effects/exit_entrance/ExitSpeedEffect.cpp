#include "effects/exit_entrance/ExitSpeedEffect.h"

#include "foundation/ui/EditField.h"

namespace quillora {

EffectParameters ExitSpeedEffect::describe(const Traits& traits) {
  EffectParameters own{};
  own.list[0] = {.xml = "speed",
                 .field = ownField(&ExitSpeedEffect::speedMs),
                 .defaultValue = static_cast<double>(traits.speedMs),
                 .low = 0,
                 .seconds = true};
  own.panel.generic = PanelFrame::Generic::kUnlessWholeText;
  // The speed-only exits put their speed row at 6103, after the entrance's ids.
  own.panel.rows[0] = cells::speedRow(0, true, "Speed:", traits.family == Family::kSpeedOnly ? 6103 : 6100);
  if (traits.family == Family::kSpeedStretch) {
    // A NaN keeps the stretch held; an infinity is held to the range.
    own.list[1] = {.xml = "out_stretch",
                   .field = ownField(&ExitSpeedEffect::outStretch),
                   .defaultValue = 3.0,
                   .low = 0,
                   .infinityWithinRange = true};
    own.panel.rows[1].cells[0] = cells::label(6103, 40, "Stretch:");
    own.panel.rows[1].cells[1] = cells::edit(6104, 50, 1, EditField::kUnsignedDecimal);
  }
  own.defaults = {.applyUnit = TextEffect::kLetter, .applyDelayMs = traits.applyDelayMs};
  own.timing = {.factor = traits.speedTimes};
  own.copy = CopyFrom::kSameClass;
  return own;
}

ExitSpeedEffect::ExitSpeedEffect(const Traits& traits) : traits_(traits), parameters_(describe(traits)) {
  // The speed-only exits keep the entrance's ids for their generic controls.
  if (traits.family != Family::kSpeedOnly) controlIdBase = 100;
  setName(traits.name, true);
  resetToDefaults();
}

ExitSpeedEffect::~ExitSpeedEffect() = default;

const EffectParameters* ExitSpeedEffect::parameters() const {
  return &parameters_;
}

}  // namespace quillora
