#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FunnelSetEffect.h"

namespace quillora {

// The entrance "Funnel Left": each letter pours onto its place from the right.
class FunnelLeftEffect : public FunnelSetEffect {
 public:
  FunnelLeftEffect();
  ~FunnelLeftEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
