#pragma once
#include <cstdint>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// What "Flow In" and "Flow Out" share: the speed and where, and at what scale, the letter
// starts (Flow In) or ends (Flow Out) relative to its place, and their description.
class FlowEffect : public CommonLetterEffect {
 public:
  // Offsets are kept to what stays within 32 bits as twips.
  static constexpr int32_t kMostOffsetPx = INT32_MAX / 20;

  ~FlowEffect() override;

  // The speed, the offset and the scales (speed, flow_x, flow_y, flow_sx, flow_sy), the
  // offsets in one row and the scales in the next; copied only from an effect of the same
  // class.
  const EffectParameters* parameters() const override;

  // Milliseconds.
  int32_t speedMs = 1000;
  // Offset from the letter's place, pixels.
  int32_t flowX = -50;
  int32_t flowY = -50;
  // Scales at the far end of the flow.
  double flowScaleX = 3.0;
  double flowScaleY = 3.0;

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
  static EffectParameters describe(const Traits& traits);

  EffectParameters parameters_;
};

}  // namespace quillora
