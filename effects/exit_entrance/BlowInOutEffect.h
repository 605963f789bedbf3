#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "Blow In Out": each letter flies in, large and transparent, from the point
// mirrored through the text's centre; where it lands a still copy stays, and the flying
// letter blows back out along its path.
class BlowInOutEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  BlowInOutEffect();
  ~BlowInOutEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The speed (blow_speed); both halves last msToFrames(2 x speed) and 2 x speed.
  const EffectParameters* parameters() const override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // Length of each half, ms.
  int32_t speedMs = kDefaultSpeedMs;

 private:
  // The point mirrored through the text's centre, twips.
  int32_t mirroredX(int32_t x) const;
  int32_t mirroredY(int32_t y) const;
};

}  // namespace quillora
