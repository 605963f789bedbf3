#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "Triple Mirror": each letter shows as three copies; the outer two slide a
// font size apart to the left and right while they fade out, and the middle one fades in.
class TripleMirrorEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  TripleMirrorEffect();
  ~TripleMirrorEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The speed alone, its row filtered and Fx Out further below it than usual.
  const EffectParameters* parameters() const override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // Length of one letter's animation, ms.
  int32_t speedMs = kDefaultSpeedMs;
};

}  // namespace quillora
