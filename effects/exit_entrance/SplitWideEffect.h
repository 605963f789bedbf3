#pragma once
#include <memory>

#include "effects/exit_entrance/SplitStretchEffect.h"

namespace quillora {

// The entrance "Split Wide": a copy of the letter stretches sideways and fades while the letter fades in.
class SplitWideEffect : public SplitStretchEffect {
 public:
  SplitWideEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
