#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FromSideEffect.h"

namespace quillora {

// The entrance "From Right": each letter slides in from one stage width right of its place.
class FromRightEffect : public FromSideEffect {
 public:
  FromRightEffect();
  ~FromRightEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
