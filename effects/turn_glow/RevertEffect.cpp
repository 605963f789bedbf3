/*
 * Passing false makes the shared turn squeeze the letter's x scale, with its y scale held at 1.0.
 */
#include "effects/turn_glow/RevertEffect.h"

namespace quillora {

RevertEffect::RevertEffect() : RevertTurnEffect("Revert", "Revert", false) {}

RevertEffect::~RevertEffect() = default;

std::unique_ptr<TextEffect> RevertEffect::clone() const {
  auto copy = std::make_unique<RevertEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
