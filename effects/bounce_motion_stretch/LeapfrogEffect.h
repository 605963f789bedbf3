#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Leapfrog": each letter spins in at its place from five times its size,
// loops once round a circle whose centre lies the radius to its right, speeding up and
// turning a full circle more, and eases back into its place.
class LeapfrogEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultRadius = 50;

  LeapfrogEffect();
  ~LeapfrogEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
