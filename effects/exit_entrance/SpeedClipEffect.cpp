/*
 * Turns a derived class's traits into the parameter description, panel and timing of an effect
 * whose single setting is its speed.
 */
#include "effects/exit_entrance/SpeedClipEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"

namespace quillora {

EffectParameters SpeedClipEffect::describe(const Traits& traits) {
  EffectParameters own{};
  own.list[0] = speedParameter();
  if (traits.fadeSpeedKey) own.list[0].xml = "fade_speed";
  own.panel = {.outGap = 16, .rows = {cells::speedRow(0, traits.filteredSpeed)}};
  own.defaults = {
      .applyUnit = kLetter, .applyDelayMs = traits.applyDelayMs, .exitEffect = NoneOutEffect::make};
  own.timing = {.factor = 1, .framesAddend = traits.extraFrames};
  own.copy = CopyFrom::kSameClass;
  return own;
}

// The description is built before the body runs, so it is complete when resetToDefaults() is
// called.
SpeedClipEffect::SpeedClipEffect(const Traits& traits) : traits_(traits), parameters_(describe(traits)) {
  setName(traits.name, true);
  usesLetterClip = true;
  resetToDefaults();
}

SpeedClipEffect::~SpeedClipEffect() = default;

// Points into this object, so the result is valid only as long as the effect lives.
const EffectParameters* SpeedClipEffect::parameters() const {
  return &parameters_;
}

}  // namespace quillora
