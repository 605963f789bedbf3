#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Bouncy": each letter shrinks in place from four times its size and faint,
// then pulses four times, each pulse smaller and less faint. durationMs (2.6 x speed) is
// an estimate apart from the steps (about 4.2 x speed).
class BouncyEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 800;

  BouncyEffect();
  ~BouncyEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
