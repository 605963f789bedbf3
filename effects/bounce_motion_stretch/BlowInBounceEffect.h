#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/BlowInSetEffect.h"

namespace quillora {

// The entrance "Blow In Bounce": as "Blow In", but the letter shrinks past its size to a
// hundredth of it, half faded in, in three quarters of the time, and then grows back.
class BlowInBounceEffect : public BlowInSetEffect {
 public:
  BlowInBounceEffect();
  ~BlowInBounceEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
