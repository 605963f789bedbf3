/*
 * Gives the shared plan a copy ending one distance right and down, whose unequal angles skew it as
 * it turns.
 */
#include "effects/bounce_motion_stretch/FallSplitOffEffect.h"

namespace quillora {

FallSplitOffEffect::FallSplitOffEffect()
    : FallSplitEffect({"Fall Split Off", 1, 1, 0.8, 1.2, -100.0, -50.0}) {}

FallSplitOffEffect::~FallSplitOffEffect() = default;

std::unique_ptr<TextEffect> FallSplitOffEffect::clone() const {
  auto copy = std::make_unique<FallSplitOffEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
