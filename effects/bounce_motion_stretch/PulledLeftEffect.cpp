/*
 * Passes side 1 to PulledSetEffect, so a positive pull starts the letter right of its place,
 * moving it left.
 */
#include "effects/bounce_motion_stretch/PulledLeftEffect.h"

namespace quillora {

PulledLeftEffect::PulledLeftEffect() : PulledSetEffect("Pulled Left", "PulledLeft", 1) {}

PulledLeftEffect::~PulledLeftEffect() = default;

std::unique_ptr<TextEffect> PulledLeftEffect::clone() const {
  auto copy = std::make_unique<PulledLeftEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
