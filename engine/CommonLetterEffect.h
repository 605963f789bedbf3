#pragma once
#include <cstdint>

#include "engine/TextEffect.h"

namespace quillora {

class CPicLayer;
class FlaTimeline;
class SwfFileWriter;
class TextItem;

// An effect whose letters are placed the common way, as instances of the item's effect
// clip (EffectCommon::placeSwfLetter and placeFlaLetter). Most effects place them so and
// derive from here; one that places them otherwise overrides these again.
class CommonLetterEffect : public TextEffect {
 public:
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;
};

}  // namespace quillora
