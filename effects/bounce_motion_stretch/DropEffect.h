#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Drop": the first fall and squash of "Bounce", fitted into one speed.
class DropEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1500;

  DropEffect();
  ~DropEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
