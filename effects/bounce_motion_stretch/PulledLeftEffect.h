#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/PulledSetEffect.h"

namespace quillora {

// The entrance "Pulled Left": each letter is pulled leftwards onto its place.
class PulledLeftEffect : public PulledSetEffect {
 public:
  PulledLeftEffect();
  ~PulledLeftEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
