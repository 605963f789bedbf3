#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Uncompress": each letter starts invisible and eight times as wide,
// stretched to the right of its origin, and narrows to its own width while it fades in,
// at an even pace; its height and place stay.
class UncompressEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  UncompressEffect();
  ~UncompressEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
