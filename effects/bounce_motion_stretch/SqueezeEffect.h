#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Squeeze": each letter starts invisible at one and a half times its size,
// is squeezed to half its height, then to half its width, then stretched to two and a
// half times its width while it slowly shows, and settles at its own size, opaque, over
// the speed. The three squeezes take a fifth of the speed each.
class SqueezeEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  SqueezeEffect();
  ~SqueezeEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
