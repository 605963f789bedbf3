#pragma once
#include <memory>

#include "effects/exit_entrance/ExitTweenEffect.h"

namespace quillora {

// The exit "Scale Away": the letters shrink to nothing while they fade out.
class ScaleAwayEffect : public ExitTweenEffect {
 public:
  ScaleAwayEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
