/*
 * Slides letters rightwards into place: sides (-1, 0) make the shared plan's start x minus one
 * stage width, y 0.
 */
#include "effects/bounce_motion_stretch/FromLeftEffect.h"

namespace quillora {

FromLeftEffect::FromLeftEffect() : FromSideEffect("From Left", "FromLeft", -1, 0) {}

FromLeftEffect::~FromLeftEffect() = default;

std::unique_ptr<TextEffect> FromLeftEffect::clone() const {
  auto copy = std::make_unique<FromLeftEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
