#pragma once
#include <memory>

#include "effects/exit_entrance/ExitMoveEffect.h"

namespace quillora {

// The exit "Exit Down": the letters speed away downwards.
class ExitDownEffect : public ExitMoveEffect {
 public:
  ExitDownEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
