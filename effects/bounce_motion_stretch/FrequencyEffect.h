#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Frequency": each letter, visible throughout on its place, pulses in height
// like the bar of a level meter through a fixed run of heights, one step each, then stands
// at its own height. The scale multiplies every height of the run.
class FrequencyEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 200;
  static constexpr double kDefaultScale = 1.0;
  // The heights the letter reaches one after another, factors of its own height.
  static constexpr std::array<double, 33> kHeights = {3.0, 1.5, 0.1, 0.3, 0.7, 0.3, 0.1, 1.0, 1.5, 2.0, 1.5,
                                                      1.0, 0.1, 0.5, 1.3, 1.9, 2.5, 2.2, 1.5, 0.8, 0.1, 0.5,
                                                      1.1, 1.4, 2.0, 2.4, 2.6, 3.6, 4.0, 3.8, 3.0, 2.0, 1.0};

  FrequencyEffect();
  ~FrequencyEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed and the scale ("frequency_scale"), copied only from another "Frequency".
  const EffectParameters* parameters() const override;

  double frequencyScale = kDefaultScale;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
