#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Jump Fall In": each letter slides in invisible from one stage width left,
// fading in, hops up and tilts, lands on its place, drifts off down and right fading out,
// and comes back from twice its size up and left, fading in to rest: steps of h, h, n, h,
// one reposition frame and n frames (h = n / 2). In FLA the drift also shrinks the letter
// to a fifth; in SWF it keeps its size.
class JumpFallInEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultJump = 50;
  JumpFallInEffect();
  ~JumpFallInEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed; the jump distance and height are neither shown nor saved, but copied, only
  // from another "Jump Fall In".
  const EffectParameters* parameters() const override;

  // Hidden parameters, pixels: never saved and without controls; a clone copies them.
  int32_t jumpDistance = kDefaultJump;
  int32_t jumpHeight = kDefaultJump;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
