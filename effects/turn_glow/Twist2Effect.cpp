/*
 * Reuses the twist steps with turnsXAxis set, so the same angles go to the x axis instead.
 */
#include "effects/turn_glow/Twist2Effect.h"

namespace quillora {

Twist2Effect::Twist2Effect() : TwistEffect("Twist 2", "Swirl", true) {}

Twist2Effect::~Twist2Effect() = default;

std::unique_ptr<TextEffect> Twist2Effect::clone() const {
  auto copy = std::make_unique<Twist2Effect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
