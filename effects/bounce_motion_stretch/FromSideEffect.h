#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What "From Bottom", "From Left", "From Right" and "From Top" share: each letter slides
// in over n frames from one stage height or width away on its side, fading in and
// slowing as it arrives. The FLA symbol's first layer stays empty.
class FromSideEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  ~FromSideEffect() override;

 protected:
  // The start offset in stage widths (sideX) and heights (sideY): -1, 0 or 1.
  FromSideEffect(const char* name, const char* flaStem, int sideX, int sideY);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  int sideX_;
  int sideY_;
};

}  // namespace quillora
