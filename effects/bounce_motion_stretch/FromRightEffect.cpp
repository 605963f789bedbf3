/*
 * Slides letters leftwards into place: sides (1, 0) make the shared plan's start x plus one stage
 * width, y 0.
 */
#include "effects/bounce_motion_stretch/FromRightEffect.h"

namespace quillora {

FromRightEffect::FromRightEffect() : FromSideEffect("From Right", "FromRight", 1, 0) {}

FromRightEffect::~FromRightEffect() = default;

std::unique_ptr<TextEffect> FromRightEffect::clone() const {
  auto copy = std::make_unique<FromRightEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
