#pragma once
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "Drop Shadow": every letter is placed twice, a copy tinted in the shadow
// colour and offset, and the letter itself above it.
class DropShadowEffect : public TextEffect {
 public:
  static constexpr int kXLabelId = 6000;
  static constexpr int kXEditId = 6001;
  static constexpr int kYLabelId = 6002;
  static constexpr int kYEditId = 6003;
  static constexpr int kColorLabelId = 6004;
  static constexpr int kColorButtonId = 6005;

  DropShadowEffect();
  ~DropShadowEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  int32_t durationFrames() const override { return 1; }
  int32_t durationMs() const override { return 1000; }
  // The offsets and the colour (shadow_x, shadow_y, shadow_color), with no generic
  // attributes or panel rows: the offsets in one row, the colour under them.
  const EffectParameters* parameters() const override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // Pixels; colour 0x00BBGGRR.
  int32_t shadowX = 5;
  int32_t shadowY = 5;
  uint32_t shadowColor = 0x808080;
};

}  // namespace quillora
