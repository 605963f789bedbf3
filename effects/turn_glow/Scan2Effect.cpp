/*
 * Passing true selects the base's three-sweep bar path, its two-step letter fade and the doubled
 * duration helpers.
 */
#include "effects/turn_glow/Scan2Effect.h"

namespace quillora {

Scan2Effect::Scan2Effect() : ScanEffect("Scan 2", "Scan2", true) {}

Scan2Effect::~Scan2Effect() = default;

std::unique_ptr<TextEffect> Scan2Effect::clone() const {
  auto copy = std::make_unique<Scan2Effect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
