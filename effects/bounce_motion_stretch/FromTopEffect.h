#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/FromSideEffect.h"

namespace quillora {

// The entrance "From Top": each letter slides in from one stage height above its place.
class FromTopEffect : public FromSideEffect {
 public:
  FromTopEffect();
  ~FromTopEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
