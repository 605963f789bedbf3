/*
 * Passes side -1 to PulledSetEffect, so a positive pull starts the letter left of its place and
 * moves it right.
 */
#include "effects/bounce_motion_stretch/PulledRightEffect.h"

namespace quillora {

PulledRightEffect::PulledRightEffect() : PulledSetEffect("Pulled Right", "PulledRight", -1) {}

PulledRightEffect::~PulledRightEffect() = default;

std::unique_ptr<TextEffect> PulledRightEffect::clone() const {
  auto copy = std::make_unique<PulledRightEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
