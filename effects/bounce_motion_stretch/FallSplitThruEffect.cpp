/*
 * Gives the shared plan a copy ending one distance straight down, three times as large, with both
 * angles left at zero.
 */
#include "effects/bounce_motion_stretch/FallSplitThruEffect.h"

namespace quillora {

FallSplitThruEffect::FallSplitThruEffect() : FallSplitEffect({"Fall Split Thru", 0, 1, 3.0, 3.0, 0.0, 0.0}) {}

FallSplitThruEffect::~FallSplitThruEffect() = default;

std::unique_ptr<TextEffect> FallSplitThruEffect::clone() const {
  auto copy = std::make_unique<FallSplitThruEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
