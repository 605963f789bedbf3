#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/PulledSetEffect.h"

namespace quillora {

// The entrance "Pulled Right": each letter is pulled rightwards onto its place.
class PulledRightEffect : public PulledSetEffect {
 public:
  PulledRightEffect();
  ~PulledRightEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
