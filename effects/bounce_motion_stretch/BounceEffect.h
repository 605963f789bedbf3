#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Bounce": each letter drops in from one stage height above its place,
// stretched and invisible, fading in as it falls; it squashes on landing, rises two font
// sizes, lands, rises one font size, lands and settles. Its length (the sum of the steps,
// 50 frames at 12 fps by default) does not follow durationMs (3 x speed, 54 frames).
class BounceEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1500;

  BounceEffect();
  ~BounceEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
