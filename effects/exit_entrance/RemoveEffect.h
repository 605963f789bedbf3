#pragma once
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

// The exit "Remove": every letter leaves the stage at once when its exit starts.
class RemoveEffect : public TextEffect {
 public:
  RemoveEffect();

  std::unique_ptr<TextEffect> clone() const override;
  // The generic settings only, without Fx Out.
  const EffectParameters* parameters() const override;
  int32_t durationFrames() const override { return 1; }
  int32_t durationMs() const override { return 1; }
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
};

}  // namespace quillora
