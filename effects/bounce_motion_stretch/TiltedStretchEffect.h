#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Tilted Stretch": each letter shows at its place, is flung 100 pixels
// right and 20 up while it grows ten times as wide and seven times as tall, tilted and
// fading, snaps back in a third of the time, is flung the same way left and down tilted
// the other way, and snaps back again. The distances do not follow the font size.
class TiltedStretchEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  // Twips.
  static constexpr int32_t kFlingX = 2000;
  static constexpr int32_t kFlingY = 400;

  TiltedStretchEffect();
  ~TiltedStretchEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
