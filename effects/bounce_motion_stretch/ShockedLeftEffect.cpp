/*
 * Side +1 makes the plan start at plus one stage width and turn first at a negative x.
 */
#include "effects/bounce_motion_stretch/ShockedLeftEffect.h"

namespace quillora {

ShockedLeftEffect::ShockedLeftEffect() : ShockedEffect("Shocked Left", 1) {}

ShockedLeftEffect::~ShockedLeftEffect() = default;

std::unique_ptr<TextEffect> ShockedLeftEffect::clone() const {
  auto copy = std::make_unique<ShockedLeftEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
