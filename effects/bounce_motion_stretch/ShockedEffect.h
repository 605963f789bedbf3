#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What "Shocked Left" and "Shocked Right" share: each letter slides in from one stage
// width away while fading in, overshoots and swings back and forth to rest; at each of
// the first three turning points a copy stays behind and slides on, fading out.
class ShockedEffect : public StepTableEffect {
 public:
  ~ShockedEffect() override;

 protected:
  // side: +1 when the letter comes from the right (start x = stage width, overshoot to
  // the left), -1 the other way round.
  ShockedEffect(const char* name, int32_t side);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  int32_t side_;
};

}  // namespace quillora
