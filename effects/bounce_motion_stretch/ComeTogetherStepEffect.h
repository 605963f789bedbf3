#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Come Together Step": two copies of each letter unfold from a flat line one
// font size below and beside it while fading in, then slide together into its place.
class ComeTogetherStepEffect : public StepTableEffect {
 public:
  ComeTogetherStepEffect();
  ~ComeTogetherStepEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
