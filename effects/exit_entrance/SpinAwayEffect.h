#pragma once
#include <memory>

#include "effects/exit_entrance/SpinExitEffect.h"

namespace quillora {

// The exit "Spin Away": each letter turns while it shrinks away to a fixed point and fades out.
class SpinAwayEffect : public SpinExitEffect {
 public:
  SpinAwayEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
