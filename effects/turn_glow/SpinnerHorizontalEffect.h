#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Spinner Horizontal": each letter spins one and a half turns about its
// horizontal axis, slowing down: it closes to a sliver and opens again, upside down on
// alternate halves. 34 frames whatever the speed, which is kept but not used.
class SpinnerHorizontalEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 100;

  SpinnerHorizontalEffect();
  ~SpinnerHorizontalEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
