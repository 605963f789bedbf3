#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Double Dip": the letter swells from half opacity to the scale factor, dips
// to half size while it turns over, swells again upside down, dips turning on round, and
// settles at its normal size. Five legs of one speed each.
class DoubleDipEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 800;
  static constexpr double kDefaultScale = 3.0;
  static constexpr int32_t kScaleLabelId = 6003;

  DoubleDipEffect();
  ~DoubleDipEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed and the scale (speed, scale_factor), the scale's edit taking digits only;
  // copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // How large the letter swells, times its size.
  double scale_factor = kDefaultScale;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
