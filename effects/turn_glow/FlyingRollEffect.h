#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Flying Roll": each letter swells in faintly down-left of its place, waits,
// flies off to the lower right growing and skewing, and sweeps back into place. The FLA
// side starts 10.0 x 4.0 where the SWF side starts 4.0 x 1.0.
class FlyingRollEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  FlyingRollEffect();
  ~FlyingRollEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
