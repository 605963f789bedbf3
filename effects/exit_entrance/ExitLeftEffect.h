#pragma once
#include <memory>

#include "effects/exit_entrance/ExitMoveEffect.h"

namespace quillora {

// The exit "Exit Left": the letters speed away to the left.
class ExitLeftEffect : public ExitMoveEffect {
 public:
  ExitLeftEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
