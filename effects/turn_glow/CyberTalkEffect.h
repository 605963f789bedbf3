#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectCommon.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "Cyber Talk": where each letter will stand, a glyph of white dots on a 4 x 4
// grid (one of eight patterns, drawn at random per letter) fades out and back in; then the
// letter takes its place and fades out and back in once itself.
class CyberTalkEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultFadeSpeedMs = 500;
  static constexpr uint32_t kDefaultGlowColor = 0xFFFFFFFF;
  // The glyph patterns, one per frame of the glyph clip: rows top to bottom, a row's
  // dots from its high bit (left) to its low bit.
  static constexpr int kGlyphFrames = 8;
  static constexpr uint8_t kGlyphRows[kGlyphFrames][4] = {
      {0b0000, 0b0110, 0b0110, 0b0000}, {0b0000, 0b0100, 0b0110, 0b0000}, {0b0110, 0b0100, 0b0000, 0b0000},
      {0b0000, 0b0000, 0b0000, 0b0100}, {0b1111, 0b0010, 0b0011, 0b0000}, {0b0000, 0b0110, 0b0100, 0b1110},
      {0b0000, 0b0010, 0b0011, 0b1110}, {0b1100, 0b1000, 0b1100, 0b0000},
  };

  CyberTalkEffect();
  ~CyberTalkEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The fade speed and the glow colour (fade_speed, glow_color), copied only from an effect
  // of the same class. Four fades rounded once, and the frame the letter ends in.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The letter's character goes to the effect clip's instance itself, which hands it on to
  // its letter clip once it places it.
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // Milliseconds of each of the four fades.
  int32_t fadeSpeedMs = kDefaultFadeSpeedMs;
  // COLORREF; shown and saved, but the dots stay white.
  uint32_t glowColor = kDefaultGlowColor;

  // Of the running build: the dot's side and the gap to the next dot (twips), the dot
  // (SWF shape or FLA symbol) and the glyph clip.
  int32_t dotSize = 40;
  int32_t dotGap = 20;
  uint16_t dotId = 0;
  uint16_t glyphClipId = 0;
};

}  // namespace quillora
