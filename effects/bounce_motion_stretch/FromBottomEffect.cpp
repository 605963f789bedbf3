/*
 * Slides letters up into place by giving the shared plan sides (0, 1): x offset 0, y offset plus
 * one stage height.
 */
#include "effects/bounce_motion_stretch/FromBottomEffect.h"

namespace quillora {

FromBottomEffect::FromBottomEffect() : FromSideEffect("From Bottom", "FromBottom", 0, 1) {}

FromBottomEffect::~FromBottomEffect() = default;

std::unique_ptr<TextEffect> FromBottomEffect::clone() const {
  auto copy = std::make_unique<FromBottomEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
