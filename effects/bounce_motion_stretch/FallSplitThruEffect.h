#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FallSplitEffect.h"

namespace quillora {

// The entrance "Fall Split Thru": the copy falls straight down, growing to three times
// its size.
class FallSplitThruEffect : public FallSplitEffect {
 public:
  FallSplitThruEffect();
  ~FallSplitThruEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
