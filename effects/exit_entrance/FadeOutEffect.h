#pragma once
#include <memory>

#include "effects/exit_entrance/ExitSpeedEffect.h"

namespace quillora {

// The exit "Fade Out": the letters fade out where they stand and stay on stage invisible.
class FadeOutEffect : public ExitSpeedEffect {
 public:
  FadeOutEffect();

  std::unique_ptr<TextEffect> clone() const override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
};

}  // namespace quillora
