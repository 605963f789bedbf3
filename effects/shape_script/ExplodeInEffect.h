#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

class ColorButton;

// The entrance "Explode In": each letter bursts in from one of four places around its
// home, chosen at random by its clip: a burst of soft discs opens there and fades, the
// letter grows out of it, hangs a moment and flies home.
class ExplodeInEffect : public SpeedColorEffect {
 public:
  static constexpr int kVariants = 4;
  static constexpr int kPieces = 7;

  ExplodeInEffect();
  ~ExplodeInEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // The first blast colour is the colour of the base; this is the second (COLORREF).
  uint32_t blast2Color = 0x64FFFF;
  // Of the running build.
  uint16_t blastId = 0;
  uint16_t blast2Id = 0;
  uint16_t burstId = 0;

  std::unique_ptr<ColorButton> secondColorButton;
};

}  // namespace quillora
