/*
 * Builds a parameter table for each effect from the traits its class passes in, then sets the
 * effect to the defaults in that table. The table is a member and not a shared constant because
 * the speed's key and the default values differ between classes.
 */
#include "effects/bounce_motion_stretch/ScriptPathEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"

namespace quillora {

// The table is filled before the body runs, so the reset finds it ready; a virtual call made here
// reaches this class's parameters().
ScriptPathEffect::ScriptPathEffect(const Traits& traits) : parameters_(describe(traits)) {
  setName(traits.name, true);
  usesLetterClip = true;
  resetToDefaults();
}

ScriptPathEffect::~ScriptPathEffect() = default;

const EffectParameters* ScriptPathEffect::parameters() const {
  // The pointer is valid only as long as this effect lives.
  return &parameters_;
}

// Static, since it runs while the effect is still being constructed: it takes everything from the
// traits.
EffectParameters ScriptPathEffect::describe(const Traits& traits) {
  EffectParameters own{};
  own.list[0] = {.xml = traits.fadeSpeedKey ? "fade_speed" : "speed",
                 .field = ownField(&ScriptPathEffect::speedMs),
                 .defaultValue = static_cast<double>(traits.defaultSpeedMs),
                 .low = 0,
                 .seconds = true};
  // The edit takes any text; a negative distance mirrors the paths.
  own.list[1] = {.xml = "distance",
                 .field = ownField(&ScriptPathEffect::distance),
                 .defaultValue = static_cast<double>(traits.defaultDistance),
                 .low = -kMaxDistance,
                 .high = kMaxDistance};
  own.panel = {.outGap = 8,
               .rows = {cells::speedRow(0, false),
                        {.cells = {cells::label(6003, 50, "Distance:"), cells::edit(6004, 50, 1)}}}};
  own.defaults = {
      .applyUnit = kLetter, .applyDelayMs = traits.defaultDelayMs, .exitEffect = NoneOutEffect::make};
  own.timing = {.factor = 1};
  own.copy = CopyFrom::kSameClass;
  return own;
}

}  // namespace quillora
