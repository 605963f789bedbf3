#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"

namespace quillora {

class ColorButton;
class StaticText;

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
  bool onCommand(int controlId, uint32_t message) override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The letters only follow each other by the apply delay.
  int32_t durationFrames() const override { return 0; }
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // COLORREFs of the lower, middle and top bars.
  int32_t colors[3] = {0x00FF00, 0x00FFFF, 0x0000FF};
  // Hidden: bars of a full column (and frames of its clip), pixels between bars, and the
  // bar width, which every build replaces by the width of "W".
  int32_t barCount = 5;
  int32_t barStep = 4;
  int32_t barWidth = 50;
  // Of the running build.
  uint16_t barClipId = 0;
  uint16_t scriptClipId = 0;

  std::unique_ptr<StaticText> colorsLabel;
  std::unique_ptr<ColorButton> colorButtons[3];

 private:
  // The colour of bar j, counted from the lowest.
  uint32_t barColor(int32_t j) const;
};

}  // namespace quillora
