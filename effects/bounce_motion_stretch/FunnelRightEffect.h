#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FunnelSetEffect.h"

namespace quillora {

// The entrance "Funnel Right": each letter pours onto its place from the left.
class FunnelRightEffect : public FunnelSetEffect {
 public:
  FunnelRightEffect();
  ~FunnelRightEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
