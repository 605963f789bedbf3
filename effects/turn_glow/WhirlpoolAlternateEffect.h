#pragma once
#include <cstdint>
#include <memory>

#include "effects/turn_glow/WhirlpoolEffect.h"

namespace quillora {

// The entrance "Whirlpool Alternate": as "Whirlpool", but every second letter runs its
// circle the other way. The effect clip holds both circles one after the other; each
// letter instance carries `altup` (1 for odd letter numbers), and the clip's first frame
// jumps to the second circle when it is 1.
class WhirlpoolAlternateEffect : public WhirlpoolEffect {
 public:
  WhirlpoolAlternateEffect();
  ~WhirlpoolAlternateEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;
};

}  // namespace quillora
