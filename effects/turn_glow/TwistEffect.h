#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Twist": each letter, standing at its place, swells to `scale_factor` times
// its size and fades while its y axis turns over, shrinks back while that axis completes
// almost a whole turn, then shrinks to a fifth and grows back. The turn goes clockwise or
// not; the FLA side carries the direction only in its tween's rotation.
class TwistEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr double kDefaultScale = 7.0;

  TwistEffect();
  ~TwistEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  int32_t durationFrames() const override;
  // The speed, the scale and the way round (speed, scale_factor, clockwise), the scale and
  // the "Clockwise" check box in one row; copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  double scale_factor = kDefaultScale;
  bool clockwise = true;

 protected:
  // turnsXAxis: the letter's x axis turns (it flips left over right) rather than its y axis.
  TwistEffect(const char* name, const char* flaStem, bool turnsXAxis);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  bool turnsXAxis_;
};

}  // namespace quillora
