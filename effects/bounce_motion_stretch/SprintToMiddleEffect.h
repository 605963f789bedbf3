#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SprintEffect.h"

namespace quillora {

// The entrance "Sprint To Middle": the copy runs in from the left, the letter from the
// right, and they meet at its place.
class SprintToMiddleEffect : public SprintEffect {
 public:
  SprintToMiddleEffect();
  ~SprintToMiddleEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
