#pragma once
#include <memory>

#include "effects/exit_entrance/ExitSpeedEffect.h"

namespace quillora {

// The exit "Skew Off": each letter narrows, stretches upright and skews through half a
// turn while it fades out, through a clip the effect builds per item.
class SkewOffEffect : public ExitSpeedEffect {
 public:
  static constexpr int kClockwiseCheckId = 6105;

  SkewOffEffect();
  ~SkewOffEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
  // The speed, the stretch and the sense of the turn (clockwise), the check box in a third
  // row.
  const EffectParameters* parameters() const override;

  // The sense of the half turn.
  bool clockwise = false;
};

}  // namespace quillora
