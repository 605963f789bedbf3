#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Low Scale": each letter starts invisible and laid flat along its baseline,
// 10.2 times as wide with its axes turned by 5 and 90 degrees, and straightens up to its
// own shape while fading in, at an even pace.
class LowScaleEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  LowScaleEffect();
  ~LowScaleEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
