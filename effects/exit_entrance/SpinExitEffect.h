#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectCommon.h"
#include "engine/TextEffect.h"

namespace quillora {

class CheckBox;
class EditField;
class StaticText;

// What "Spin Away" and "Spin Out" share: each letter turns a number of times while it
// fades out, in place or on its way to an end point where it shrinks to nothing. The
// letters end invisible and are not removed.
class SpinExitEffect : public TextEffect {
 public:
  ~SpinExitEffect() override;

  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
  // Only from an effect of the same class.
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // The letter travels to the end point (Spin Away) instead of turning in place.
  bool travels() const { return travels_; }

  // Full turns, 0 or more.
  int32_t rotateCount = 1;
  bool clockwise = true;
  // End point in the item, pixels (Spin Away only); x 20 stays within 32 bits.
  int32_t endX = 100;
  int32_t endY = -100;
  int32_t speedMs = 2000;

  std::unique_ptr<StaticText> rotateLabel;
  std::unique_ptr<EditField> rotateEdit;
  std::unique_ptr<CheckBox> counterClockwiseCheck;
  EffectCommon::SpeedRow speedRow;
  std::unique_ptr<StaticText> endXLabel;
  std::unique_ptr<EditField> endXEdit;
  std::unique_ptr<StaticText> endYLabel;
  std::unique_ptr<EditField> endYEdit;

 protected:
  SpinExitEffect(const char* name, bool travels);

 private:
  bool travels_;
};

}  // namespace quillora
