#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "U Turn": each letter starts mirrored and faint two font sizes above its
// place, swings four font sizes right and down to one above while narrowing to a sliver,
// turns round in a frame of its own, and swings back to its place at full width: two
// steps of n frames with the turn between them.
class UTurnEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  UTurnEffect();
  ~UTurnEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
