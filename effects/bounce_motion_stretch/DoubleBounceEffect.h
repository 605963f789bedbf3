#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Double Bounce": each letter falls 100 pixels at 2.5 times its size,
// shrinking as it lands, then bounces once half as high. The FLA symbol gives the first
// fall half the frames and the bounce up the whole speed, the SWF clip the reverse.
class DoubleBounceEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;
  static constexpr int32_t kDefaultBounceHeight = 100;

  DoubleBounceEffect();
  ~DoubleBounceEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed; the bounce height is neither shown nor saved, but copied, only from another
  // "Double Bounce".
  const EffectParameters* parameters() const override;

  // Pixels; copied by clone but neither shown nor saved, so it always holds 100.
  int32_t bounceHeight = kDefaultBounceHeight;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
