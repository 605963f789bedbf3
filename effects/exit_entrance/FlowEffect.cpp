/*
 * Turns a few traits into the full description of a flow effect: its parameters, panel rows,
 * defaults and copy rule. One flag separates exit from entrance and picks the control ids, the
 * labels, the generic rows and whether a default exit exists. The description is built first, in
 * the constructor's initializer list; only then are the name and the default values set.
 */
#include "effects/exit_entrance/FlowEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"
#include "foundation/ui/EditField.h"

namespace quillora {

EffectParameters FlowEffect::describe(const Traits& traits) {
  EffectParameters own{};
  own.list[0] = {.xml = "speed",
                 .field = ownField(&FlowEffect::speedMs),
                 .defaultValue = static_cast<double>(traits.speedMs),
                 .low = 0,
                 .seconds = true};
  // The x and y twins share all but their name and member.
  const auto named = [](EffectParameter p, const char* xml, ParameterField field) {
    // p is a copy, so naming one twin leaves the shared template untouched for the other.
    p.xml = xml;
    p.field = field;
    return p;
  };
  // The default of -50 pixels is -1000 twips. The limit is 107374182 pixels, which times 20 gives
  // 2147483640, just under the 32-bit maximum.
  const EffectParameter offset{.defaultValue = -50, .low = -kMostOffsetPx, .high = kMostOffsetPx};
  own.list[1] = named(offset, "flow_x", ownField(&FlowEffect::flowX));
  own.list[2] = named(offset, "flow_y", ownField(&FlowEffect::flowY));
  // A NaN keeps the scale held; an infinity is held to the range.
  const EffectParameter scale{.defaultValue = 3.0, .low = 0, .infinityWithinRange = true};
  own.list[3] = named(scale, "flow_sx", ownField(&FlowEffect::flowScaleX));
  own.list[4] = named(scale, "flow_sy", ownField(&FlowEffect::flowScaleY));

  // The exit's ids follow the entrance's; it has no Fx Out controls of its own.
  const int firstId = traits.exit ? 6100 : 6000;
  own.panel.generic =
      traits.exit ? PanelFrame::Generic::kUnlessWholeText : PanelFrame::Generic::kApplyAndDisplay;
  own.panel.outGap = traits.exit ? PanelFrame::kNoOut : 8;
  own.panel.rows[0] = cells::speedRow(0, true, "Speed:", firstId);
  // The number after each edit's width, 1 to 4 across these two rows, matches the parameter's
  // place in own.list. Ids go on at firstId + 3, which leaves 6000 to 6002 (6100 to 6102 for the
  // exit) to the speed row.
  own.panel.rows[1] = {.cells = {cells::label(firstId + 3, 45, traits.exit ? "End X:" : "Start X:"),
                                 cells::edit(firstId + 4, 40, 1, EditField::kSignedInteger),
                                 cells::label(firstId + 5, 45, traits.exit ? "End Y:" : "Start Y:"),
                                 cells::edit(firstId + 6, 40, 2, EditField::kSignedInteger)}};
  own.panel.rows[2] = {.cells = {cells::label(firstId + 7, 45, "Scale X:"),
                                 cells::edit(firstId + 8, 40, 3, EditField::kUnsignedDecimal),
                                 cells::label(firstId + 9, 45, "Scale Y:"),
                                 cells::edit(firstId + 10, 40, 4, EditField::kUnsignedDecimal)}};
  // An exit has no exit of its own.
  own.defaults = {.applyUnit = TextEffect::kLetter,
                  .applyDelayMs = traits.applyDelayMs,
                  .exitEffect = traits.exit ? nullptr : NoneOutEffect::make};
  own.timing = {.factor = 1};
  own.copy = CopyFrom::kSameClass;
  return own;
}

FlowEffect::FlowEffect(const Traits& traits) : parameters_(describe(traits)) {
  if (traits.exit) controlIdBase = 100;
  setName(traits.name, true);
  resetToDefaults();
}

FlowEffect::~FlowEffect() = default;

// Points into this effect, so the result is valid only while the effect lives.
const EffectParameters* FlowEffect::parameters() const {
  return &parameters_;
}

}  // namespace quillora
