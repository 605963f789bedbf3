#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Multi Skew": each letter leaps into six skewed poses in turn, each relaxing
// to three quarters of its size, the last one to rest.
class MultiSkewEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  MultiSkewEffect();
  ~MultiSkewEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
