#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Mini Drop": each letter falls invisible from 0.4 font sizes above its
// place, fading in, drifting a tenth of a font size right and turning by 15 degrees over
// n + 1 frames; the frame after it lands it snaps upright onto its place.
class MiniDropEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 200;
  MiniDropEffect();
  ~MiniDropEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
