#pragma once
#include <memory>

#include "effects/exit_entrance/ExitTweenEffect.h"

namespace quillora {

// The exit "Slide Down": the letters flatten to a hundredth of their height, without fading.
class SlideDownEffect : public ExitTweenEffect {
 public:
  SlideDownEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
