/*
 * Fixes SprintEffect's behaviour entirely through the constructor arguments; clone()
 * default-constructs a second effect and then copies this one's settings onto it.
 */
#include "effects/bounce_motion_stretch/SprintToMiddleEffect.h"

namespace quillora {

SprintToMiddleEffect::SprintToMiddleEffect()
    : SprintEffect({"Sprint To Middle", "SprintToMiddle", 1, -1, 1, -15}) {}

SprintToMiddleEffect::~SprintToMiddleEffect() = default;

std::unique_ptr<TextEffect> SprintToMiddleEffect::clone() const {
  auto copy = std::make_unique<SprintToMiddleEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
