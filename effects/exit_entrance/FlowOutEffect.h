#pragma once
#include <memory>

#include "effects/exit_entrance/FlowEffect.h"

namespace quillora {

// The exit "Flow Out": each letter flows away to an offset, scaling and fading out,
// through a clip the effect builds per item.
class FlowOutEffect : public FlowEffect {
 public:
  FlowOutEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
};

}  // namespace quillora
