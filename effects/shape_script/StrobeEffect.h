#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Strobe": each letter blinks off and on eighteen times while it is
// stretched, blown up and shrunk through a fixed row of sizes, and comes to rest visible
// at its own size. The speed is the length of one blink step.
class StrobeEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 100;

  StrobeEffect();
  ~StrobeEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
