#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FunnelSetEffect.h"

namespace quillora {

// The entrance "Funnel Up": each letter pours onto its place from below.
class FunnelUpEffect : public FunnelSetEffect {
 public:
  FunnelUpEffect();
  ~FunnelUpEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
