#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/ShadowTrailEffect.h"

namespace quillora {

// The entrance "Shadow Trail Scaled": the shadow trail with letter and shadows growing
// from a hundredth of their size on the way.
class ShadowTrailScaledEffect : public ShadowTrailEffect {
 public:
  ShadowTrailScaledEffect();
  ~ShadowTrailScaledEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
