#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Kick In": each letter is blown up six by four times, skewed and faded, and
// snaps back to rest.
class KickInEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;

  KickInEffect();
  ~KickInEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
