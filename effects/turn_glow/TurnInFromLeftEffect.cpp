/*
 * Runs the shared turn-in steps with side -1, so each letter starts at x = -stageWidth, left of
 * its place.
 */
#include "effects/turn_glow/TurnInFromLeftEffect.h"

namespace quillora {

TurnInFromLeftEffect::TurnInFromLeftEffect() : TurnInEffect("Turn In From Left", -1) {}

TurnInFromLeftEffect::~TurnInFromLeftEffect() = default;

std::unique_ptr<TextEffect> TurnInFromLeftEffect::clone() const {
  auto copy = std::make_unique<TurnInFromLeftEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
