#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Pump Stretch": each letter, half transparent on its place, is flung up and
// left while stretching wide and skewed, springs back below left at its own size, is flung
// up and right at double width, and settles opaque, the moves slowing and speeding in turn.
class PumpStretchEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  PumpStretchEffect();
  ~PumpStretchEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
