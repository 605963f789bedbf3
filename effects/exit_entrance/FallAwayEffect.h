#pragma once
#include <memory>

#include "effects/exit_entrance/ExitTweenEffect.h"

namespace quillora {

// The exit "Fall Away": the letters shrink away into the centre of the text while they fade out.
class FallAwayEffect : public ExitTweenEffect {
 public:
  FallAwayEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
