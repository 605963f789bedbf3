#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Big Hop In": each letter hops in from below left, invisible and half size,
// to a point above right of its place, fading in and stretching to twenty times its width;
// it drops onto its place shrinking and fading to 30 %, then grows to its size.
class BigHopInEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;

  BigHopInEffect();
  ~BigHopInEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
