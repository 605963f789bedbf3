#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SwingTableEffect.h"

namespace quillora {

// The entrance "Surfin": each letter rides a wave, rising and dipping by the Y travel
// while it grows to twice its size.
class SurfinEffect : public SwingTableEffect {
 public:
  SurfinEffect();
  ~SurfinEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
