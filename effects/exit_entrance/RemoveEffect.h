#pragma once
#include <memory>

#include "engine/TextEffect.h"

namespace quillora {

// The exit "Remove": every letter leaves the stage at once when its exit starts.
class RemoveEffect : public TextEffect {
 public:
  RemoveEffect();

  std::unique_ptr<TextEffect> clone() const override;
  int32_t durationFrames() const override { return 1; }
  int32_t durationMs() const override { return 1; }
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
  void setDefaults() override;
  // Apply To/Delay and Display rows only, none for a whole-text entrance.
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  void updatePanel() override;
  bool readPanel() override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;
};

}  // namespace quillora
