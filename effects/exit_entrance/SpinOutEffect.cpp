/*
 * Sets up the in-place variant of the shared spin exit; the animation itself is inherited from
 * SpinExitEffect.
 */
#include "effects/exit_entrance/SpinOutEffect.h"

namespace quillora {

SpinOutEffect::SpinOutEffect() : SpinExitEffect("Spin Out", false) {}

std::unique_ptr<TextEffect> SpinOutEffect::clone() const {
  auto copy = std::make_unique<SpinOutEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
