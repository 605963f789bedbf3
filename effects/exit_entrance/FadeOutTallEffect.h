#pragma once
#include <memory>

#include "effects/exit_entrance/ExitTweenEffect.h"

namespace quillora {

// The exit "Fade Out Tall": the letters stretch upright by the stretch factor while they fade out.
class FadeOutTallEffect : public ExitTweenEffect {
 public:
  FadeOutTallEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
