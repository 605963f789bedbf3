#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"

namespace quillora {

// What the letter entrances whose clip holds several paths, one picked by a script when
// the clip starts, share: a distance in pixels and the speed of one path (declared after
// the distance), their panel ("Speed:", "Distance:"), XML and timing. The classes build
// their clips themselves.
class ScriptPathEffect : public CommonLetterEffect {
 public:
  ~ScriptPathEffect() override;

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

  // The distance a file or the edit gives is held within this many pixels either way, so
  // that the clip's offsets (pixels x 20 and more) stay within 32 bits.
  static constexpr int32_t kMaxDistance = 65535;

  // Pixels.
  int32_t distance = 0;
  // Milliseconds of one path.
  int32_t speedMs = 0;
  EffectCommon::SpeedRow speedRow;
  EffectCommon::ValueRow distanceRow;

 protected:
  struct Traits {
    const char* name;
    int32_t defaultSpeedMs;
    int32_t defaultDelayMs;
    int32_t defaultDistance = 100;
    // The speed is saved as "fade_speed" instead of "speed".
    bool fadeSpeedKey = false;
  };

  explicit ScriptPathEffect(const Traits& traits);

 private:
  Traits traits_;
};

}  // namespace quillora
