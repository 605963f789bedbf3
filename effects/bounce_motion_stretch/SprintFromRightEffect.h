#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SprintEffect.h"

namespace quillora {

// The entrance "Sprint From Right": letter and copy run in from the right.
class SprintFromRightEffect : public SprintEffect {
 public:
  SprintFromRightEffect();
  ~SprintFromRightEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
