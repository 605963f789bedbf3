#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Ping": each letter grows from a quarter of its size while it fades in;
// when it has arrived a small stored star, tinted in the ping colour, flashes above it,
// turning, growing and shrinking away. With "Random Ping" a letter's star shows only with
// a chance of two in three.
class PingEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;
  static constexpr int32_t kStarStepMs = 200;

  PingEffect();
  ~PingEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The speed, the star's colour and whether it shows at random (speed, ping_color,
  // random_ping), and the star's step, copied only; only from an effect of the same class.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Milliseconds of the letter's grow-in.
  int32_t speedMs = kDefaultSpeedMs;
  // Milliseconds of each of the star's six steps; neither shown nor saved.
  int32_t starStepMs = kStarStepMs;
  // COLORREF of the star.
  uint32_t pingColor = 0xFFFFFF;
  bool randomPing = true;

  // Of the running build: the star picture (SWF bitmap or FLA media), the shape or symbol
  // showing it, and its animation.
  uint16_t starBitmapId = 0;
  uint16_t starShapeId = 0;
  uint16_t starAnimId = 0;
};

}  // namespace quillora
