#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"

namespace quillora {

// CXFORM record: per-channel multipliers (8.8 fixed point, 256 = 1.0) and additions.
// Colours are passed as COLORREF values: red in the low byte, then green, then blue.
class SwfColorTransform : public SwfRecord {
 public:
  SwfColorTransform() = default;

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  virtual void reset();
  // Flags stay as they are.
  virtual void setMultipliers(int32_t red, int32_t green, int32_t blue);
  // The solid colour: no multiplication, the colour added (255 adds 256).
  virtual void setTint(uint32_t colorRef);
  // Scales the colours by the level (clamped to 0..1), nothing added.
  virtual void setBrightness(double level);
  // Multiplies by the colour's channels; the additions are kept but no longer written.
  virtual void setMultiplyColor(uint32_t colorRef);

  int32_t redMultiplier = 0;
  int32_t greenMultiplier = 0;
  int32_t blueMultiplier = 0;
  int32_t redAddition = 0;
  int32_t greenAddition = 0;
  int32_t blueAddition = 0;
  bool hasAdd = false;
  bool hasMultiply = false;

 protected:
  // The bit count is stored in 4 bits.
  static constexpr int maxTermBits = 15;
};

}  // namespace quillora
