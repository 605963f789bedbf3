/*
 * Moves the letters straight up: direction (0, -1) goes to the move base, negative y pointing up.
 */
#include "effects/exit_entrance/ExitUpEffect.h"

namespace quillora {

ExitUpEffect::ExitUpEffect() : ExitMoveEffect("Exit Up", Direction{0, -1}) {}

std::unique_ptr<TextEffect> ExitUpEffect::clone() const {
  auto copy = std::make_unique<ExitUpEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
