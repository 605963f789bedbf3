#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"

namespace quillora {

// What "Fade In", "Blur", "Pulse" and "Pulse Out" share: every letter of an item is an
// instance of one effect clip that the class builds per item, and the only parameter is
// the speed, the length of the clip's animation. A class gives its name, apply delay,
// speed attribute and panel kind, and builds its clips.
class SpeedClipEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  ~SpeedClipEffect() override;

  bool onCommand(int controlId, uint32_t message) override;
  // msToFrames(speed) and the speed.
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  void updatePanel() override;
  bool readPanel() override;
  // Only from an effect of the same class: the others animate differently.
  void copyParameters(const TextEffect& other) override;
  void setDefaults() override;
  bool createPanel(Dialog* parent, int context, const Rect& rect) override;
  bool destroyPanel() override;
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;
  bool writeXml(XmlWriter& out) override;

  // Milliseconds.
  int32_t speedMs = kDefaultSpeedMs;
  // "Speed:", the seconds edit and "sec".
  EffectCommon::SpeedRow speedRow;

 protected:
  struct Traits {
    const char* name;
    int32_t applyDelayMs;
    // The speed is saved as "fade_speed" instead of "speed".
    bool fadeSpeedKey;
    // The seconds edit takes unsigned decimals only.
    bool filteredSpeed;
  };

  explicit SpeedClipEffect(const Traits& traits);

 private:
  Traits traits_;
};

}  // namespace quillora
