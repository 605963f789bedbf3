#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Lift Shadow": each letter starts on its shadow, a copy filled with the
// shadow colour at an offset from its place, and slides off it to its place; the shadow
// stays where it is.
class LiftShadowEffect : public StepTableEffect {
 public:
  LiftShadowEffect();
  ~LiftShadowEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed, the shadow's offsets and its colour, copied only from another "Lift Shadow".
  const EffectParameters* parameters() const override;

  static constexpr uint32_t kDefaultShadowColor = 0x808080;
  static constexpr int32_t kDefaultShadowOffset = 5;

  // Pixels: the shadow's offset from the letter's place.
  int32_t shadowX = kDefaultShadowOffset;
  int32_t shadowY = kDefaultShadowOffset;
  // 0xBBGGRR.
  uint32_t shadowColor = kDefaultShadowColor;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
