#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Come Together": two half-transparent copies of each letter slide in from
// one stage width to the right and to the left, meet at its place and become one opaque
// letter. Applied per line by default, so a whole line assembles at once.
class ComeTogetherEffect : public StepTableEffect {
 public:
  ComeTogetherEffect();
  ~ComeTogetherEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
