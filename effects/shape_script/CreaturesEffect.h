#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Creatures": each letter unfolds from a skewed, stretched start while five
// skewed copies of it unfold in three waves, each copy gone once it is at rest.
class CreaturesEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  CreaturesEffect();
  ~CreaturesEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
