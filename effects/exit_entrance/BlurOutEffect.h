#pragma once
#include <memory>

#include "effects/exit_entrance/ExitSpeedEffect.h"

namespace quillora {

// The exit "Blur Out": two half-transparent copies of each letter slide apart to the
// right and left while the letter fades out, through a clip the effect builds per item.
class BlurOutEffect : public ExitSpeedEffect {
 public:
  BlurOutEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
};

}  // namespace quillora
