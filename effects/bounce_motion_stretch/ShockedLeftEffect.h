#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/ShockedEffect.h"

namespace quillora {

// The entrance "Shocked Left": letters come in from the right, overshooting to the left.
class ShockedLeftEffect : public ShockedEffect {
 public:
  ShockedLeftEffect();
  ~ShockedLeftEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
