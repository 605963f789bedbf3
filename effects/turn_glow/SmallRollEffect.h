#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Small Roll": each letter rolls in from one font size left of its place, a
// third of a turn back, four times as wide and invisible. The FLA side starts 4.0 x 4.0.
class SmallRollEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  SmallRollEffect();
  ~SmallRollEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
