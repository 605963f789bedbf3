#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FromSideEffect.h"

namespace quillora {

// The entrance "From Bottom": each letter slides in from one stage height below its place.
class FromBottomEffect : public FromSideEffect {
 public:
  FromBottomEffect();
  ~FromBottomEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
