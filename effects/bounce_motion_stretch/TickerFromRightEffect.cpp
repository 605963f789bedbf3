/*
 * Runs the ticker of TickerFromLeftEffect the other way, by passing its protected constructor
 * another name and true for fromRight.
 */
#include "effects/bounce_motion_stretch/TickerFromRightEffect.h"

namespace quillora {

TickerFromRightEffect::TickerFromRightEffect() : TickerFromLeftEffect("Ticker From Right", true) {}

TickerFromRightEffect::~TickerFromRightEffect() = default;

std::unique_ptr<TextEffect> TickerFromRightEffect::clone() const {
  auto copy = std::make_unique<TickerFromRightEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
