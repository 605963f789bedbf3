#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectParameters.h"

namespace quillora {

// What "Fade In", "Blur", "Pulse" and "Pulse Out" share: every letter of an item is an
// instance of one effect clip that the class builds per item, and the only parameter is
// the speed, the length of the clip's animation. A class gives its name, apply delay,
// speed attribute and panel kind, and builds its clips.
class SpeedClipEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  ~SpeedClipEffect() override;

  // The speed, lasting msToFrames(speed) and the speed; copied only from an effect of the
  // same class: the others animate differently.
  const EffectParameters* parameters() const override;

  // Milliseconds.
  int32_t speedMs = kDefaultSpeedMs;

 protected:
  struct Traits {
    const char* name;
    int32_t applyDelayMs;
    // The speed is saved as "fade_speed" instead of "speed".
    bool fadeSpeedKey;
    // The seconds edit takes unsigned decimals only.
    bool filteredSpeed;
    // Frames the effect lasts beyond msToFrames(speed).
    int64_t extraFrames = 0;
  };

  explicit SpeedClipEffect(const Traits& traits);

  // The speed as the classes with more parameters declare it first: "speed", in seconds.
  static constexpr EffectParameter speedParameter() {
    return {.xml = "speed",
            .field = ownField(&SpeedClipEffect::speedMs),
            .defaultValue = kDefaultSpeedMs,
            .low = 0,
            .seconds = true};
  }

 private:
  static EffectParameters describe(const Traits& traits);

  Traits traits_;
  EffectParameters parameters_;
};

}  // namespace quillora
