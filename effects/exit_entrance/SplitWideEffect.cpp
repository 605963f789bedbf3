/*
 * Picks the horizontal axis for the shared stretch entrance; both outputs are built by the
 * inherited SplitStretchEffect code.
 */
#include "effects/exit_entrance/SplitWideEffect.h"

namespace quillora {

SplitWideEffect::SplitWideEffect() : SplitStretchEffect("Split Wide", Axis::kHorizontal) {}

std::unique_ptr<TextEffect> SplitWideEffect::clone() const {
  auto copy = std::make_unique<SplitWideEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
