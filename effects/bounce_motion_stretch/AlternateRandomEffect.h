#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/AlternateEffect.h"

namespace quillora {

// The entrance "Alternate Random": as "Alternate", but each letter picks at random, when
// its clip starts, whether it comes from above or from below.
class AlternateRandomEffect : public AlternateEffect {
 public:
  AlternateRandomEffect();
  ~AlternateRandomEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The shared placements: the clip decides by itself.
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;
};

}  // namespace quillora
