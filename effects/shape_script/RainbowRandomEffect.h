#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Rainbow Random": the clip holds six one-colour pulses (the letter tints to
// a colour and back); its first frame jumps to one of the first five at random, which
// plays and stops.
class RainbowRandomEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  RainbowRandomEffect();
  ~RainbowRandomEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
