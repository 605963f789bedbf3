#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Equalizer": every letter rides on a column of five short coloured bars
// that a small script clip steps up or down at random, like an audio level display,
// for as long as the movie runs.
class EqualizerEffect : public CommonLetterEffect {
 public:
  static constexpr int kColorsLabelId = 6000;
  static constexpr int kFirstColorId = 6001;

  EqualizerEffect();
  ~EqualizerEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The letters only follow each other by the apply delay.
  int32_t durationFrames() const override { return 0; }
  int32_t durationMs() const override;
  // The colours of the three kinds of bar (line1_color to line3_color) as three buttons
  // after "Colors:"; the hidden bar measures are copied with them.
  const EffectParameters* parameters() const override;

  // COLORREFs of the lower, middle and top bars.
  uint32_t lowerColor = 0x00FF00;
  uint32_t middleColor = 0x00FFFF;
  uint32_t topColor = 0x0000FF;
  // Hidden: bars of a full column (and frames of its clip), pixels between bars, and the
  // bar width, which every build replaces by the width of "W".
  int32_t barCount = 5;
  int32_t barStep = 4;
  int32_t barWidth = 50;
  // Of the running build.
  uint16_t barClipId = 0;
  uint16_t scriptClipId = 0;

 private:
  // The colour of bar j, counted from the lowest.
  uint32_t barColor(int32_t j) const;
};

}  // namespace quillora
