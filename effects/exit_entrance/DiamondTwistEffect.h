#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Diamond Twist": the letter runs once around a diamond whose corners lie a
// font size above, right of, below and left of its place, flipping across its axes at the
// corners, then drops into place; a half-transparent copy "shadowltr" waits at the place
// until it arrives.
class DiamondTwistEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  DiamondTwistEffect();
  ~DiamondTwistEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
