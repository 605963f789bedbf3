#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/ShockedEffect.h"

namespace quillora {

// The entrance "Shocked Right": letters come in from the left, overshooting to the right.
class ShockedRightEffect : public ShockedEffect {
 public:
  ShockedRightEffect();
  ~ShockedRightEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
