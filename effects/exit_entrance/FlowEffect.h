#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"

namespace quillora {

class EditField;
class StaticText;

// What "Flow In" and "Flow Out" share: the speed and where, and at what scale, the letter
// starts (Flow In) or ends (Flow Out) relative to its place; their panel rows, XML
// attributes and the copy of the parameters.
class FlowEffect : public CommonLetterEffect {
 public:
  // Offsets are kept to what stays within 32 bits as twips.
  static constexpr int32_t kMostOffsetPx = INT32_MAX / 20;

  ~FlowEffect() override;

  bool onCommand(int controlId, uint32_t message) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  // Only from an effect of the same class.
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // Milliseconds.
  int32_t speedMs = 1000;
  // Offset from the letter's place, pixels.
  int32_t flowX = -50;
  int32_t flowY = -50;
  // Scales at the far end of the flow.
  double flowScaleX = 3.0;
  double flowScaleY = 3.0;

  // Panel: the speed row, then the offset and the scale rows (label, edit, label, edit).
  EffectCommon::SpeedRow speedRow;
  std::array<std::unique_ptr<StaticText>, 4> offsetLabels;
  std::array<std::unique_ptr<EditField>, 2> offsetEdits;
  std::array<std::unique_ptr<StaticText>, 2> scaleLabels;
  std::array<std::unique_ptr<EditField>, 2> scaleEdits;

 protected:
  struct Traits {
    const char* name;
    // The exit: control ids from 6100, generic ids offset by 100, no Fx Out controls and
    // no generic rows when the entrance works on the whole text.
    bool exit;
    int32_t applyDelayMs;
    int32_t speedMs;
  };
  explicit FlowEffect(const Traits& traits);

  // Offsets in twips.
  int32_t flowXTwips() const { return flowX * 20; }
  int32_t flowYTwips() const { return flowY * 20; }

 private:
  void destroyOwnControls();

  Traits traits_;
};

}  // namespace quillora
