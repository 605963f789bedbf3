/*
 * An exit that does nothing: it overrides no animation method and has no delay. make() is the
 * factory other effects store as their default exit.
 */
#include "effects/exit_entrance/NoneOutEffect.h"

namespace quillora {

NoneOutEffect::NoneOutEffect() {
  setName("[None]", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> NoneOutEffect::make() {
  return std::make_unique<NoneOutEffect>();
}

std::unique_ptr<TextEffect> NoneOutEffect::clone() const {
  auto copy = std::make_unique<NoneOutEffect>();
  copy->copySettings(this);
  return copy;
}

void NoneOutEffect::setDefaults() {
  applyUnit = kLetter;
  applyDelayMs = 0;
}

}  // namespace quillora
