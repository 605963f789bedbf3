#pragma once
#include <memory>

#include "effects/exit_entrance/SpinExitEffect.h"

namespace quillora {

// The exit "Spin Out": each letter turns in place while it fades out.
class SpinOutEffect : public SpinExitEffect {
 public:
  SpinOutEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
