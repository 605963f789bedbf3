#pragma once
#include <memory>

#include "effects/exit_entrance/ExitMoveEffect.h"

namespace quillora {

// The exit "Exit Right": the letters speed away to the right.
class ExitRightEffect : public ExitMoveEffect {
 public:
  ExitRightEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
