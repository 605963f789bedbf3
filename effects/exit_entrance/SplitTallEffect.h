#pragma once
#include <memory>

#include "effects/exit_entrance/SplitStretchEffect.h"

namespace quillora {

// The entrance "Split Tall": a copy of the letter stretches upright and fades while the letter fades in.
class SplitTallEffect : public SplitStretchEffect {
 public:
  SplitTallEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
