#pragma once
#include <memory>

#include "effects/exit_entrance/ExitSpeedEffect.h"

namespace quillora {

class CheckBox;

// The exit "Skew Off": each letter narrows, stretches upright and skews through half a
// turn while it fades out, through a clip the effect builds per item.
class SkewOffEffect : public ExitSpeedEffect {
 public:
  static constexpr int kClockwiseCheckId = 6105;

  SkewOffEffect();
  ~SkewOffEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  void updatePanel() override;
  bool readPanel() override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // The sense of the half turn.
  bool clockwise = false;
  std::unique_ptr<CheckBox> clockwiseCheck;
};

}  // namespace quillora
