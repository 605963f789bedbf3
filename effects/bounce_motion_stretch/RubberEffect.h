#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Rubber": each letter stands on its place for the turn delay, then narrows
// to half its width while growing ten times as tall, and springs back in five wobbles of
// its height, 200 ms each. It never moves or fades.
class RubberEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultDelayMs = 500;
  static constexpr int32_t kWobbleMs = 200;
  static constexpr int32_t kDelayLabelId = 6003;

  RubberEffect();
  ~RubberEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed and the turn delay ("rubber_delay", shown in seconds), copied only from
  // another "Rubber".
  const EffectParameters* parameters() const override;

  int32_t durationMs() const override;

  // Milliseconds the letter waits before it stretches.
  int32_t rubberDelayMs = kDefaultDelayMs;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
