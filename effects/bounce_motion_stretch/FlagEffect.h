#pragma once
#include <memory>

#include "effects/bounce_motion_stretch/SwingTableEffect.h"

namespace quillora {

// The entrance "Flag": each letter waves like a flag, swinging up-left and down-right while
// it flattens to a tenth of its height.
class FlagEffect : public SwingTableEffect {
 public:
  FlagEffect();
  ~FlagEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
