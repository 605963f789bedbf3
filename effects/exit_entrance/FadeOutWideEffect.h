#pragma once
#include <memory>

#include "effects/exit_entrance/ExitTweenEffect.h"

namespace quillora {

// The exit "Fade Out Wide": the letters stretch sideways by the stretch factor while they fade out.
class FadeOutWideEffect : public ExitTweenEffect {
 public:
  FadeOutWideEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
