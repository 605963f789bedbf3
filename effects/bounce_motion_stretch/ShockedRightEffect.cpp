/*
 * Side -1 mirrors every x of the shared plan: the start is negative and the first turn positive.
 */
#include "effects/bounce_motion_stretch/ShockedRightEffect.h"

namespace quillora {

ShockedRightEffect::ShockedRightEffect() : ShockedEffect("Shocked Right", -1) {}

ShockedRightEffect::~ShockedRightEffect() = default;

std::unique_ptr<TextEffect> ShockedRightEffect::clone() const {
  auto copy = std::make_unique<ShockedRightEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
