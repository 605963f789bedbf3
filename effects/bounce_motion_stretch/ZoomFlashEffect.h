#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Zoom Flash": each letter starts invisible at ten times its size, shrinks
// to seven times while it turns opaque, then in twelve more steps shrinks by half its
// size each time down to its own size while it flashes between half and full opacity.
// The speed is the length of one of the thirteen steps.
class ZoomFlashEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 100;
  static constexpr int32_t kSteps = 13;

  ZoomFlashEffect();
  ~ZoomFlashEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
