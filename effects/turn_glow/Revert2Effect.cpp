/*
 * Passing true makes the shared turn squeeze the letter's y scale, with its x scale held at 1.0.
 */
#include "effects/turn_glow/Revert2Effect.h"

namespace quillora {

Revert2Effect::Revert2Effect() : RevertTurnEffect("Revert 2", "Revert2", true) {}

Revert2Effect::~Revert2Effect() = default;

std::unique_ptr<TextEffect> Revert2Effect::clone() const {
  auto copy = std::make_unique<Revert2Effect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
