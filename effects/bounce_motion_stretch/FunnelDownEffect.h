#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FunnelSetEffect.h"

namespace quillora {

// The entrance "Funnel Down": each letter pours onto its place from above.
class FunnelDownEffect : public FunnelSetEffect {
 public:
  FunnelDownEffect();
  ~FunnelDownEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
