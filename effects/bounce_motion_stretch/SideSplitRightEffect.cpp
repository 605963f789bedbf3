/*
 * Side -1 starts the letter at minus the distance and sends both copies to plus the distance.
 */
#include "effects/bounce_motion_stretch/SideSplitRightEffect.h"

namespace quillora {

SideSplitRightEffect::SideSplitRightEffect() : SideSplitEffect("Side Split Right", -1) {}

SideSplitRightEffect::~SideSplitRightEffect() = default;

std::unique_ptr<TextEffect> SideSplitRightEffect::clone() const {
  auto copy = std::make_unique<SideSplitRightEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
