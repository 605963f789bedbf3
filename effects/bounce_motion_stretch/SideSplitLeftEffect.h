#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SideSplitEffect.h"

namespace quillora {

// The entrance "Side Split Left": letters come in from the right; the copies leave to the
// left.
class SideSplitLeftEffect : public SideSplitEffect {
 public:
  SideSplitLeftEffect();
  ~SideSplitLeftEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
