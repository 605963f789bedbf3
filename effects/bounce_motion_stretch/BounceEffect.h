#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"

namespace quillora {

// The entrance "Bounce": each letter drops in from one stage height above its place,
// stretched and invisible, fading in as it falls; it squashes on landing, rises two font
// sizes, lands, rises one font size, lands and settles. Every letter plays one effect clip.
class BounceEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1500;

  BounceEffect();
  ~BounceEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool onCommand(int controlId, uint32_t message) override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The sum of the eleven steps; it does not follow durationMs (50 frames at 12 fps for
  // the default speed, where 4500 ms would be 54).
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

  // Milliseconds; the first fall takes 60 % of it.
  int32_t speedMs = kDefaultSpeedMs;
  // "Speed:", the seconds edit (unsigned decimals) and "sec".
  EffectCommon::SpeedRow speedRow;
};

}  // namespace quillora
