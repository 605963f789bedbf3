#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Hard Bounce": each letter drops from one stage height above, fading in,
// and bounces six times on its line, lower each time, without changing shape.
class HardBounceEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1500;

  HardBounceEffect();
  ~HardBounceEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
