#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Drop Flip": each letter falls from `distance` pixels above its place, upside
// down, four times as wide and invisible, turning upright and fading in; it lands squashed
// and springs to its size. The FLA side starts 1.5 x 4.0 where the SWF side starts 4.0 x 1.0.
class DropFlipEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;

  DropFlipEffect();
  ~DropFlipEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
