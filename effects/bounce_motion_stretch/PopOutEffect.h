#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Pop Out": each letter grows in place from a speck to three times its
// size while it fades in, then shrinks back to its own size.
class PopOutEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1500;

  PopOutEffect();
  ~PopOutEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
