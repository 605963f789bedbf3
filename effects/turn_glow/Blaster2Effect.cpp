/*
 * Hands BlasterEffect its name, its symbol prefix and the shrinking flag; the base class builds
 * both outputs.
 */
#include "effects/turn_glow/Blaster2Effect.h"

namespace quillora {

Blaster2Effect::Blaster2Effect() : BlasterEffect("Blaster 2", "Blaster2", true) {}

Blaster2Effect::~Blaster2Effect() = default;

std::unique_ptr<TextEffect> Blaster2Effect::clone() const {
  auto copy = std::make_unique<Blaster2Effect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
