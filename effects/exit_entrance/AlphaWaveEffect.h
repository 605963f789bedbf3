#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Alpha Wave": the letter, squeezed to twice its width and half its height,
// swings half a font size to the left while it stretches tall and fades to a tenth, then
// swings back; the clip never stops, so the wave goes on for as long as the letter shows.
class AlphaWaveEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  AlphaWaveEffect();
  ~AlphaWaveEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
