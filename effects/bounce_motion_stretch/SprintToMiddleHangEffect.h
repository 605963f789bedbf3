#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SprintEffect.h"

namespace quillora {

// The entrance "Sprint To Middle Hang": "Sprint To Middle" with the slants reversed.
class SprintToMiddleHangEffect : public SprintEffect {
 public:
  SprintToMiddleHangEffect();
  ~SprintToMiddleHangEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
