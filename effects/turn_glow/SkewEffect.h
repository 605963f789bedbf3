#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Skew": each letter comes in upside down, stretched eighty times in height
// and invisible, and turns upright as it shrinks to its size and fades in, anticlockwise
// or clockwise. Its speed is saved as fade_speed.
class SkewEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;
  static constexpr int kClockwiseId = 6003;

  SkewEffect();
  ~SkewEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed (fade_speed) and the sense of the turn (cw) under it.
  const EffectParameters* parameters() const override;

  bool clockwise = false;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
