#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Jiggle": each letter swings in tiny, turned and invisible from below-left
// to a large sheared state, then wobbles around its place until it rests.
class JiggleEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 400;

  JiggleEffect();
  ~JiggleEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
