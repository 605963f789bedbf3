#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "X Line": two short white lines cross each letter's place, one from the
// upper left, one from the lower right, growing and fading in; they meet at the centre,
// cross over and fade out, while the letter unfolds from a tenth of its height in the
// last third. Letters are glyph characters, each with its two lines beside it.
class XLineEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;
  // The lines' length, pixels; neither shown nor saved.
  static constexpr int32_t kLineLengthPx = 50;

  XLineEffect();
  ~XLineEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // Of the running build: the line's clip (SWF) or symbol (FLA).
  uint16_t lineClipId = 0;

 protected:
  // The letter's unfolding, from its start frame.
  StepPlan plan(const StepMeasures& m) const override;

 private:
  // A third of the letter's time, frames.
  int32_t third() const;
  // Half the font size, twips.
  int32_t halfSize() const;
};

}  // namespace quillora
