#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/BlowInSetEffect.h"

namespace quillora {

// The entrance "Blow In": each letter starts invisible on its place, blown up by the
// start scales, and shrinks to its size while fading in, at an even pace.
class BlowInEffect : public BlowInSetEffect {
 public:
  BlowInEffect();
  ~BlowInEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
