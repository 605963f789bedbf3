/*
 * Side +1 starts the letter at plus the distance and sends both copies to minus the distance.
 */
#include "effects/bounce_motion_stretch/SideSplitLeftEffect.h"

namespace quillora {

SideSplitLeftEffect::SideSplitLeftEffect() : SideSplitEffect("Side Split Left", 1) {}

SideSplitLeftEffect::~SideSplitLeftEffect() = default;

std::unique_ptr<TextEffect> SideSplitLeftEffect::clone() const {
  auto copy = std::make_unique<SideSplitLeftEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
