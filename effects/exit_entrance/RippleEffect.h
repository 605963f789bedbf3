#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Ripple": the letter comes in from the left along a zigzag of four legs
// that alternately rise and fall by the vertical distance while it advances by the
// horizontal distance per leg; at the two peaks it is ten times as wide and faded to 40 %.
// Negative distances mirror the path. `distance` holds the horizontal distance.
class RippleEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;
  static constexpr int32_t kDefaultDistance = 50;
  static constexpr int32_t kHorizontalLabelId = 6003;
  static constexpr int32_t kVerticalLabelId = 6005;
  // Pixels either way: four legs of the distance in twips stay within 32 bits.
  static constexpr int32_t kMaxOffset = 26843545;

  RippleEffect();
  ~RippleEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed and both distances (speed, hdist, vdist), the distances side by side in one
  // row; copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // Pixels the letter rises (falls when negative) to the first peak.
  int32_t verticalDistance = kDefaultDistance;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
