#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SwingTableEffect.h"

namespace quillora {

// The entrance "Floater": each letter bobs like a float, rising a font size tilted to -25
// degrees and sinking a font size tilted to +25.
class FloaterEffect : public SwingTableEffect {
 public:
  FloaterEffect();
  ~FloaterEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
