#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Dimension": after a rest each letter travels once round a diamond one
// font size wide, while four larger, translucent echoes travel wider diamonds, growing
// and shrinking back; the echoes go when the letter is home.
class DimensionEffect : public StepTableEffect {
 public:
  DimensionEffect();
  ~DimensionEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
