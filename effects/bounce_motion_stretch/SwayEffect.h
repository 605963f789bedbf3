#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SwingTableEffect.h"

namespace quillora {

// The entrance "Sway": each letter rocks from side to side, a font size right and up
// leaning 20 degrees, then left and down leaning the other way.
class SwayEffect : public SwingTableEffect {
 public:
  SwayEffect();
  ~SwayEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
