#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Stitch": each letter, a fifth of its width, falls in from five font sizes
// above while fading in, swings to one font size below, above and below again, and comes
// back to its place widening to full width: four steps of n frames.
class StitchEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 400;
  StitchEffect();
  ~StitchEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
