#pragma once
#include <memory>

#include "effects/exit_entrance/ExitTweenEffect.h"

namespace quillora {

// The exit "Blow Out": the letters grow to three times their size while they fade out.
class BlowOutEffect : public ExitTweenEffect {
 public:
  BlowOutEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
