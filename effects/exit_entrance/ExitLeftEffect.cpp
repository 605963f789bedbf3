/*
 * Sends each letter to minus one stage width through the shared move, leaving its y unchanged.
 */
#include "effects/exit_entrance/ExitLeftEffect.h"

namespace quillora {

ExitLeftEffect::ExitLeftEffect() : ExitMoveEffect("Exit Left", Direction{-1, 0}) {}

std::unique_ptr<TextEffect> ExitLeftEffect::clone() const {
  auto copy = std::make_unique<ExitLeftEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
