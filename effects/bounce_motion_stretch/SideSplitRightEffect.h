#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SideSplitEffect.h"

namespace quillora {

// The entrance "Side Split Right": letters come in from the left; the copies leave to the
// right.
class SideSplitRightEffect : public SideSplitEffect {
 public:
  SideSplitRightEffect();
  ~SideSplitRightEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
