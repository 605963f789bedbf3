#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Bump": each letter waits 0.6 font sizes left of its place, then slides
// right past it by two pixels and settles back. n + trunc(0.7 n) frames.
class BumpEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;
  BumpEffect();
  ~BumpEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
