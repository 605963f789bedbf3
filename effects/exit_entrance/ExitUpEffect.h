#pragma once
#include <memory>

#include "effects/exit_entrance/ExitMoveEffect.h"

namespace quillora {

// The exit "Exit Up": the letters speed away upwards.
class ExitUpEffect : public ExitMoveEffect {
 public:
  ExitUpEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
