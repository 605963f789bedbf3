/*
 * Hands SprintEffect the same numbers as "Sprint To Middle" except the last, 15 instead of -15,
 * which is what turns the slants round.
 */
#include "effects/bounce_motion_stretch/SprintToMiddleHangEffect.h"

namespace quillora {

SprintToMiddleHangEffect::SprintToMiddleHangEffect()
    : SprintEffect({"Sprint To Middle Hang", "SprintToMiddleHang", 1, -1, 1, 15}) {}

SprintToMiddleHangEffect::~SprintToMiddleHangEffect() = default;

std::unique_ptr<TextEffect> SprintToMiddleHangEffect::clone() const {
  auto copy = std::make_unique<SprintToMiddleHangEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
