#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Cross", in two halves of one speed each. First a tall thin copy and a
// wide flat copy of the letter form a cross over its place, fading in and shrinking to a
// quarter size; then the flat copy goes, the letter fades in from a quarter size, grows to
// one and a half and settles, while the tall copy grows on to three times and fades out.
class CrossEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  CrossEffect();
  ~CrossEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
