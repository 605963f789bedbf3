#pragma once
#include <cstdint>
#include <memory>

#include "effects/turn_glow/QuarterTurnEffect.h"

namespace quillora {

// The entrance "Double Quarter Turn": the quarter turn there and back; the letter ends
// in the slant it starts from (+45 degrees), which its placements record.
class DoubleQuarterTurnEffect : public QuarterTurnEffect {
 public:
  DoubleQuarterTurnEffect();
  ~DoubleQuarterTurnEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
