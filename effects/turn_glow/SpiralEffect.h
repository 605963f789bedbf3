#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Spiral": each letter goes once round a vertical loop as if painted on a
// turning drum: it rises flattening, turns over, sinks through its place facing back and
// dimmed, turns back and rises into place. The loop's height (pixels) is neither shown nor
// saved; it is copied with the speed. The FLA keyframes of the turned half differ in
// height from the SWF steps.
class SpiralEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 400;

  SpiralEffect();
  ~SpiralEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
