/*
 * Holds the settings that a fade speed and one colour need: describe() turns a class's Defaults
 * into the table of saved values, panel rows, timing and copy rule, and parameters() hands out
 * that table. The table is a member because it differs with the Defaults passed in, while
 * fontPoints() and itemNumber() give derived classes values of the item being built.
 */
#include "effects/shape_script/SpeedColorEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"

namespace quillora {

EffectParameters SpeedColorEffect::describe(const Defaults& defaults) {
  EffectParameters own{};
  own.list[0] = {.xml = defaults.speedKey,
                 .field = ownField(&SpeedColorEffect::fadeSpeedMs),
                 .defaultValue = static_cast<double>(defaults.speedMs),
                 .low = 0,
                 .seconds = true};
  own.list[1] = {.xml = defaults.colorKey,
                 .field = ownField(&SpeedColorEffect::color),
                 .defaultValue = static_cast<double>(defaults.color)};
  own.panel.rows[0] = cells::speedRow(0, defaults.filtered || defaults.fxOutBelow20);
  own.panel.rows[1].cells[0] = cells::label(6003, 40, "Color:");
  own.panel.rows[1].cells[1] = cells::colorButton(6004, 1);
  own.panel.outGap = defaults.fxOutBelow20 ? 20 : 8;
  own.defaults = {
      .applyUnit = kLetter, .applyDelayMs = defaults.applyDelayMs, .exitEffect = NoneOutEffect::make};
  own.timing = {.factor = defaults.durationFactor};
  own.copy = CopyFrom::kSameClass;
  return own;
}

// describe() runs in the initializer list, so it must not read members; fadeSpeedMs and color keep
// their header values here, whatever the Defaults say.
SpeedColorEffect::SpeedColorEffect(const Defaults& defaults) : parameters_(describe(defaults)) {
  usesLetterClip = true;
}

SpeedColorEffect::~SpeedColorEffect() = default;

const EffectParameters* SpeedColorEffect::parameters() const {
  return &parameters_;
}

int32_t SpeedColorEffect::fontPoints() const {
  return EffectCommon::fontSizePoints(*this);
}

int32_t SpeedColorEffect::itemNumber() const {
  return itemSource != nullptr ? itemSource->index : 0;
}

}  // namespace quillora
