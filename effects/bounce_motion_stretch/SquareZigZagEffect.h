#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Square Zig Zag": each letter darts out from its place and back in eight
// directions clockwise from straight up, shrinking to a quarter and fading to half on the
// outer ring (the distance away) and three quarters at 90 % on the inner ring (half of
// it), and ends at rest: 16 steps of n frames. A negative distance mirrors the path.
class SquareZigZagEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;
  static constexpr int32_t kDefaultDistance = 30;
  SquareZigZagEffect();
  ~SquareZigZagEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
