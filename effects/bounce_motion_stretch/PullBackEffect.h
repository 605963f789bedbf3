#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Pull Back": each letter rushes in from below right, twisted and stretched,
// arriving squeezed; it is pulled back to the left, stretching wide and fading to 40 %,
// then snaps onto its place. The item reserves four times the speed per unit, while the
// clip plays for one speed.
class PullBackEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  PullBackEffect();
  ~PullBackEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
