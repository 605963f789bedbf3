#pragma once
#include <memory>

#include "effects/turn_glow/TurnInEffect.h"

namespace quillora {

// The entrance "Turn In From Left": letters come from one stage width to the left and
// turn to face the viewer at their places.
class TurnInFromLeftEffect : public TurnInEffect {
 public:
  TurnInFromLeftEffect();
  ~TurnInFromLeftEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
