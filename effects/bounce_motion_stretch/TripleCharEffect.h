#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Triple Char": each letter shows as three stacked copies of itself, the
// letter at the base scale and half transparent and two fainter ghosts at 1.1 and 1.2
// times it; all three shrink together to the letter's size at an even pace, the letter
// turning opaque, and then the ghosts vanish.
class TripleCharEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr double kDefaultBaseScale = 5.0;

  TripleCharEffect();
  ~TripleCharEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed and the base scale ("base_scale", not on the panel), copied only from
  // another "Triple Char".
  const EffectParameters* parameters() const override;

  // The letter's start scale; no panel shows it, only files change it.
  double baseScale = kDefaultBaseScale;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
