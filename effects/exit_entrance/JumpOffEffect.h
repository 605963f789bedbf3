#pragma once
#include <memory>

#include "effects/exit_entrance/ExitSpeedEffect.h"

namespace quillora {

// The exit "Jump Off": each letter crouches below the text's top line, springs back up
// to it and shoots up off the stage while it fades out. Twice the speed long.
class JumpOffEffect : public ExitSpeedEffect {
 public:
  JumpOffEffect();

  std::unique_ptr<TextEffect> clone() const override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
};

}  // namespace quillora
