#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Come In": each letter swings in from one font size right and half a font
// size up, at 80 % of its size, half transparent and lying almost flat (its vertical axis
// turned by 80 degrees), upright and opaque at the end of one linear tween of n + 1 frames.
class ComeInEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  ComeInEffect();
  ~ComeInEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
