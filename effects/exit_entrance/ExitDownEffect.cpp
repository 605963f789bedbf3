/*
 * Sends each letter one stage height down through the shared move, which leaves its x unchanged.
 */
#include "effects/exit_entrance/ExitDownEffect.h"

namespace quillora {

ExitDownEffect::ExitDownEffect() : ExitMoveEffect("Exit Down", Direction{0, 1}) {}

std::unique_ptr<TextEffect> ExitDownEffect::clone() const {
  auto copy = std::make_unique<ExitDownEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
