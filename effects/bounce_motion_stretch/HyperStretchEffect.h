#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Hyper Stretch": each letter starts invisible on its place, twenty times as
// wide and a quarter as tall; in 70 % of the time it contracts to three tenths of its width
// at its full height while fading in, then its width springs back.
class HyperStretchEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  HyperStretchEffect();
  ~HyperStretchEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
