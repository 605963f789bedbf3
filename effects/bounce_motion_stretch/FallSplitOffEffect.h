#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FallSplitEffect.h"

namespace quillora {

// The entrance "Fall Split Off": the copy falls away to the lower right, turning and
// skewing.
class FallSplitOffEffect : public FallSplitEffect {
 public:
  FallSplitOffEffect();
  ~FallSplitOffEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
