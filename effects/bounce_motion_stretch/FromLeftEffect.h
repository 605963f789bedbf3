#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FromSideEffect.h"

namespace quillora {

// The entrance "From Left": each letter slides in from one stage width left of its place.
class FromLeftEffect : public FromSideEffect {
 public:
  FromLeftEffect();
  ~FromLeftEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
