/*
 * Drops letters into place: sides (0, -1) make the shared plan's start y minus one stage height, x
 * 0.
 */
#include "effects/bounce_motion_stretch/FromTopEffect.h"

namespace quillora {

FromTopEffect::FromTopEffect() : FromSideEffect("From Top", "FromTop", 0, -1) {}

FromTopEffect::~FromTopEffect() = default;

std::unique_ptr<TextEffect> FromTopEffect::clone() const {
  auto copy = std::make_unique<FromTopEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
