#pragma once
#include <memory>

#include "effects/exit_entrance/ExitTweenEffect.h"

namespace quillora {

// The exit "Slide Away": the letters stretch sideways and flatten to nothing while they fade out.
class SlideAwayEffect : public ExitTweenEffect {
 public:
  SlideAwayEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
