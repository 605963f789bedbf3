#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SprintEffect.h"

namespace quillora {

// The entrance "Sprint From Left": letter and copy run in from the left.
class SprintFromLeftEffect : public SprintEffect {
 public:
  SprintFromLeftEffect();
  ~SprintFromLeftEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
