#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"

namespace quillora {

// The entrance "Twitch": every letter shakes without end, half a pixel at a time, twice a
// loop shown five times side by side, faint; each letter starts at a random frame so that
// the letters shake out of step. No parameter of its own.
class TwitchEffect : public CommonLetterEffect {
 public:
  TwitchEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool onCommand(int controlId, uint32_t message) override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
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

  // Only the length of the letters in the text's timing; neither shown nor saved.
  int32_t speedMs = 1000;
  // Made with the effect, never created as windows.
  EffectCommon::SpeedRow unusedRow;
};

}  // namespace quillora
