#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "360": every letter's angles run through a full turn while it swells to
// four times its size and back, darkening to a quarter twice on the way.
class ThreeSixtyEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 3000;

  ThreeSixtyEffect();
  ~ThreeSixtyEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The speed (rotate_speed), the length of one letter's turn.
  const EffectParameters* parameters() const override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // Length of one letter's turn, ms.
  int32_t speedMs = kDefaultSpeedMs;
};

}  // namespace quillora
