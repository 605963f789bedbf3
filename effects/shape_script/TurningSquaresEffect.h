#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Turning Squares": behind each letter a square five times the font size,
// turned and three-quarters opaque, turns back and shrinks to twice the size in half the
// letter's time, then turns on to 180 degrees, shrinks to a tenth and fades out, while the
// letter fades in.
class TurningSquaresEffect : public SpeedColorEffect {
 public:
  TurningSquaresEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build: the square's clip (SWF) or symbol (FLA).
  uint16_t squareClipId = 0;
};

}  // namespace quillora
