/*
 * Runs the shared turn-in steps with side +1, so each letter starts at x = +stageWidth, right of
 * its place.
 */
#include "effects/turn_glow/TurnInFromRightEffect.h"

namespace quillora {

TurnInFromRightEffect::TurnInFromRightEffect() : TurnInEffect("Turn In From Right", 1) {}

TurnInFromRightEffect::~TurnInFromRightEffect() = default;

std::unique_ptr<TextEffect> TurnInFromRightEffect::clone() const {
  auto copy = std::make_unique<TurnInFromRightEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
