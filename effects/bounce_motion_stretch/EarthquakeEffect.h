#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"

namespace quillora {

// The entrance "Earthquake": every letter trembles on the spot for as long as the item is
// shown; a looping shake clip between the effect clip and the letter throws it to a new
// random offset and tilt at each cycle.
class EarthquakeEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 100;

  EarthquakeEffect();
  ~EarthquakeEffect() override;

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

  // Milliseconds: one shake cycle. Saved, loaded and copied; the panel does not show it.
  int32_t speedMs = kDefaultSpeedMs;
  // Made with the effect, never created as windows.
  EffectCommon::SpeedRow unusedRow;
  // The shake clip of the running build.
  uint16_t shakeClipId = 0;
};

}  // namespace quillora
