#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Triangle Bounce": each letter zig-zags in along nine jumps of
// shrinking triangles, half size and half transparent on the base line, whole at the tops.
class TriangleBounceEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  TriangleBounceEffect();
  ~TriangleBounceEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
