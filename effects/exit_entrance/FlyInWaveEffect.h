#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Fly In Wave": the letter flies in from far up-left, huge and tilted, in
// three legs that shrink it to nothing at its place, then grows back to two and a half
// times its size and settles. The path always takes 34 frames; the speed is kept (as
// "fade_speed") but changes nothing.
class FlyInWaveEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  FlyInWaveEffect();
  ~FlyInWaveEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
