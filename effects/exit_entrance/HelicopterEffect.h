#pragma once
#include <memory>

#include "effects/exit_entrance/ExitTweenEffect.h"

namespace quillora {

// The exit "Helicopter": each letter turns once, grows tenfold and flies into the centre of the text while it
// fades out.
class HelicopterEffect : public ExitTweenEffect {
 public:
  HelicopterEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
