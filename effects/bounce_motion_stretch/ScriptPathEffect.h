#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"
#include "engine/EffectValueRules.h"

namespace quillora {

// What the letter entrances whose clip holds several paths, one picked by a script when
// the clip starts, share: a distance in pixels and the speed of one path (declared after
// the distance), their panel ("Speed:", "Distance:"), XML and timing. The classes build
// their clips themselves.
class ScriptPathEffect : public CommonLetterEffect {
 public:
  ~ScriptPathEffect() override;

  // The speed ("speed" or "fade_speed") and the distance, copied only from an effect of the
  // same class; as long as the speed.
  const EffectParameters* parameters() const override;

  // The farthest distance the builds take either way, pixels: the clip's offsets (pixels
  // x 20 and more) stay within 32 bits.
  static constexpr int32_t kMaxDistance = EffectCommon::kMostDistancePixels;

  // Pixels.
  int32_t distance = 0;
  // Milliseconds of one path.
  int32_t speedMs = 0;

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
  static EffectParameters describe(const Traits& traits);

  EffectParameters parameters_;
};

}  // namespace quillora
