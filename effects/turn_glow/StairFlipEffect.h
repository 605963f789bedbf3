#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Stair Flip": each letter fades in two stair steps above and one to the
// right of its place, drops a step, flips over sideways moving a step left and over
// vertically moving a step down into place. The FLA keyframes take their own path.
class StairFlipEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  StairFlipEffect();
  ~StairFlipEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
