#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/TickerFromLeftEffect.h"

namespace quillora {

// The whole-text entrance "Ticker From Right": the lines run from beyond the stage's
// right edge to beyond its left edge.
class TickerFromRightEffect : public TickerFromLeftEffect {
 public:
  TickerFromRightEffect();
  ~TickerFromRightEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
