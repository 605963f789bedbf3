#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Ball": at each letter's place a stored ball, tinted with the ball colour,
// pops up from a quarter of its size and shrinks away; then the letter pops in from a
// quarter of its size, overshoots to 150 % and settles.
class BallEffect : public SpeedColorEffect {
 public:
  BallEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build: the ball shape, the ball at font scale, the ball animation.
  uint16_t ballShapeId = 0;
  uint16_t scaledBallId = 0;
  uint16_t ballClipId = 0;
};

}  // namespace quillora
