#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Up Down": each letter fades in rising by the distance, turns upside
// down, travels to the distance below its place, turns upright and returns: steps of n,
// n, 2n, n and n frames, the letter at depth 2 of the effect clip. A negative distance
// goes down first.
class UpDownEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultDistance = 50;
  UpDownEffect();
  ~UpDownEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
