#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Dance Beat": each word (its default unit) jumps between its own size, 90 %
// and 60 % without tweening, over and over for as long as the item shows; its length
// covers one beat.
class DanceBeatEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 400;

  DanceBeatEffect();
  ~DanceBeatEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
