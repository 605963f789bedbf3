/*
 * Mirrors the left-hand variant: every sign is flipped, so both start at plus one stage width and
 * slant by 15 degrees.
 */
#include "effects/bounce_motion_stretch/SprintFromRightEffect.h"

namespace quillora {

SprintFromRightEffect::SprintFromRightEffect()
    : SprintEffect({"Sprint From Right", "SprintFromRight", -1, 1, 1, 15}) {}

SprintFromRightEffect::~SprintFromRightEffect() = default;

std::unique_ptr<TextEffect> SprintFromRightEffect::clone() const {
  auto copy = std::make_unique<SprintFromRightEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
