#pragma once
#include <memory>

#include "effects/turn_glow/TurnInEffect.h"

namespace quillora {

// The entrance "Turn In From Right": letters come from one stage width to the right and
// turn to face the viewer at their places.
class TurnInFromRightEffect : public TurnInEffect {
 public:
  TurnInFromRightEffect();
  ~TurnInFromRightEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
