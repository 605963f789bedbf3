/*
 * Sets up the travelling variant of the shared spin exit; the animation itself is inherited from
 * SpinExitEffect.
 */
#include "effects/exit_entrance/SpinAwayEffect.h"

namespace quillora {

SpinAwayEffect::SpinAwayEffect() : SpinExitEffect("Spin Away", true) {}

std::unique_ptr<TextEffect> SpinAwayEffect::clone() const {
  auto copy = std::make_unique<SpinAwayEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
