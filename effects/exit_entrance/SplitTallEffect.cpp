/*
 * Picks the vertical axis for the shared stretch entrance; both outputs are built by the inherited
 * SplitStretchEffect code.
 */
#include "effects/exit_entrance/SplitTallEffect.h"

namespace quillora {

SplitTallEffect::SplitTallEffect() : SplitStretchEffect("Split Tall", Axis::kVertical) {}

std::unique_ptr<TextEffect> SplitTallEffect::clone() const {
  auto copy = std::make_unique<SplitTallEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
