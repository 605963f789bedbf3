/*
 * Sends each letter to plus one stage width through the shared move, which leaves its y unchanged.
 */
#include "effects/exit_entrance/ExitRightEffect.h"

namespace quillora {

ExitRightEffect::ExitRightEffect() : ExitMoveEffect("Exit Right", Direction{1, 0}) {}

std::unique_ptr<TextEffect> ExitRightEffect::clone() const {
  auto copy = std::make_unique<ExitRightEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
