#pragma once
#include <cstdint>

namespace quillora {

class TextEffect;

// Parameters from another effect of the same class (nothing from any other class), in the
// order the class declares them: the speed, then what follows it.
namespace EffectCommon {

template <class Effect, class... Types>
void copyFields(Effect& to, const TextEffect& from, Types Effect::*... fields) {
  if (const auto* source = dynamic_cast<const Effect*>(&from)) ((to.*fields = source->*fields), ...);
}
template <class Effect>
void copyParametersSpeed(Effect& to, const TextEffect& from, int32_t Effect::*speed) {
  copyFields(to, from, speed);
}
template <class Effect>
void copyParametersSpeedInt(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                            int32_t Effect::*second) {
  copyFields(to, from, speed, second);
}
template <class Effect>
void copyParametersSpeedDouble(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                               double Effect::*value) {
  copyFields(to, from, speed, value);
}
template <class Effect>
void copyParametersTwist(Effect& to, const TextEffect& from, int32_t Effect::*speed, double Effect::*value,
                         bool Effect::*flag) {
  copyFields(to, from, speed, value, flag);
}

}  // namespace EffectCommon
}  // namespace quillora
