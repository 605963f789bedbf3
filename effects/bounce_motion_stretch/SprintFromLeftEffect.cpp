/*
 * Starts letter and copy at minus one stage width, slanted by -15 degrees, with the copy kept to
 * the letter's left.
 */
#include "effects/bounce_motion_stretch/SprintFromLeftEffect.h"

namespace quillora {

SprintFromLeftEffect::SprintFromLeftEffect()
    : SprintEffect({"Sprint From Left", "SprintFromLeft", 1, -1, -1, -15}) {}

SprintFromLeftEffect::~SprintFromLeftEffect() = default;

std::unique_ptr<TextEffect> SprintFromLeftEffect::clone() const {
  auto copy = std::make_unique<SprintFromLeftEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
