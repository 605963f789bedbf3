#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Diagonal Stretch": each letter slides in from 50 pixels up and left,
// stretching wide and flat, turning by -15 degrees and fading to 40 %; then it turns back
// to its own shape and full opacity on its place.
class DiagonalStretchEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  DiagonalStretchEffect();
  ~DiagonalStretchEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
