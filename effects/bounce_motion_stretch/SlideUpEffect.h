#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/StepTable.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "Slide Up": each letter stands as its own glyph, squashed to a tenth of
// its height, and grows to full height in one even movement; in FLA documents it also
// fades in meanwhile. No effect clip.
class SlideUpEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  SlideUpEffect();
  ~SlideUpEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The speed, saved as "fade_speed" and copied only from another "Slide Up".
  const EffectParameters* parameters() const override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // Milliseconds.
  int32_t speedMs = 0;

 private:
  // The one row: from a tenth of the height to the whole, n frames.
  StepPlan plan() const;
};

}  // namespace quillora
