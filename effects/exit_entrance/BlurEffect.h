#pragma once
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// The entrance "Blur": two half-transparent copies of each letter, offset to the right
// and to the left, fade in and slide onto the letter while the letter itself fades in, so
// that a blurred letter comes into focus. The copies are the clip's children "blr1" and
// "blr2" beside "ltr", and every letter tells all three its character.
class BlurEffect : public SpeedClipEffect {
 public:
  BlurEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;
};

}  // namespace quillora
