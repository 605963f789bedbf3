#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Bounce Stretch": each letter springs up from below its place, half size
// and invisible, bounces round its place with shrinking height while it grows back, then
// slides one font size right, widening and leaning over, and springs back.
class BounceStretchEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultDistance = 50;

  BounceStretchEffect();
  ~BounceStretchEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
