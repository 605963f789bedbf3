#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The drawn-light entrances with a fade speed and one colour: "Speed:" and "Color:" in the
// panel, the speed and a colour attribute of the effect's own name in the project.
class SpeedColorEffect : public CommonLetterEffect {
 public:
  struct Defaults {
    int32_t speedMs = 800;
    uint32_t color = 0xFFFFFFFF;
    int32_t applyDelayMs = 100;
    // The colour's XML attribute.
    const char* colorKey = "color";
    // Whether the speed edit takes unsigned decimals only.
    bool filtered = false;
    // The speed's XML attribute: "fade_speed" or "speed".
    const char* speedKey = "fade_speed";
    // Whether the Fx Out controls stand 20 (not 8) below the colour row, the speed edit
    // filtered.
    bool fxOutBelow20 = false;
    // The effect lasts this many times the speed (in frames and in milliseconds).
    int64_t durationFactor = 1;
  };

  explicit SpeedColorEffect(const Defaults& defaults);
  ~SpeedColorEffect() override;

  // The speed and the colour, copied only from an effect of the same class; the duration
  // factor times the speed long.
  const EffectParameters* parameters() const override;

  int32_t fadeSpeedMs = 800;
  // COLORREF; only red, green and blue are drawn.
  uint32_t color = 0xFFFFFFFF;

 protected:
  // The speed and the colour under the names, with the defaults and panel the class gives.
  static EffectParameters describe(const Defaults& defaults);

  // The item font's size in points (0 outside a build).
  int32_t fontPoints() const;
  // The number of the item being built, for symbol names.
  int32_t itemNumber() const;

 private:
  EffectParameters parameters_;
};

}  // namespace quillora
