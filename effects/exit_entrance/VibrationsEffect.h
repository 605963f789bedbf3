#pragma once
#include <cstdint>
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// The entrance "Vibrations": the letter shrinks from three times its size into place while
// it fades in, then echoes at half opacity widen to four times its width and twice its
// height while they fade out, one every echo interval.
class VibrationsEffect : public SpeedClipEffect {
 public:
  static constexpr int32_t kDefaultEchoCount = 4;
  static constexpr int32_t kDefaultEchoIntervalMs = 400;

  VibrationsEffect();

  std::unique_ptr<TextEffect> clone() const override;
  // The speed, and the echoes' count and interval, copied only.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // msToFrames of the length in milliseconds.
  int32_t durationFrames() const override;
  // The letter's speed, the echoes' intervals and half a speed for the last echo.
  int32_t durationMs() const override;

  // Fixed: neither saved nor shown.
  int32_t echoCount = kDefaultEchoCount;
  int32_t echoIntervalMs = kDefaultEchoIntervalMs;
};

}  // namespace quillora
