#pragma once
#include <cstdint>
#include <memory>

#include "swf/Gradient.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRecord.h"
#include "swf/SwfRgba.h"

namespace quillora {

// How an area of a shape is painted: a solid colour, a gradient or a bitmap. The colour
// is written with alpha only when the style belongs to a shape with alpha.
class FillStyle : public SwfRecord {
 public:
  static constexpr uint8_t solidFill = 0x00;
  static constexpr uint8_t linearGradientFill = 0x10;
  static constexpr uint8_t radialGradientFill = 0x12;
  static constexpr uint8_t repeatingBitmapFill = 0x40;
  static constexpr uint8_t clippedBitmapFill = 0x41;
  static constexpr uint8_t repeatingHardBitmapFill = 0x42;
  static constexpr uint8_t clippedHardBitmapFill = 0x43;
  // A bitmap fill without a bitmap; never renumbered.
  static constexpr uint16_t noBitmap = 0xFFFF;

  explicit FillStyle(bool withAlpha = false) : withAlpha(withAlpha) {}
  // Deep copy of whatever the other style holds.
  FillStyle(const FillStyle& other);
  FillStyle& operator=(const FillStyle&) = delete;

  // A solid fill of the colour.
  void setSolidFill(const SwfRgba& fillColor);
  // Makes the style a bitmap fill: no colour, no gradient, without alpha.
  void setBitmapFill(uint8_t fillType, uint16_t bitmap, std::unique_ptr<SwfMatrix> bitmapMatrix);

  static bool isBitmapType(uint8_t fillType) {
    return fillType >= repeatingBitmapFill && fillType <= clippedHardBitmapFill;
  }
  static bool isGradientType(uint8_t fillType) {
    return fillType == linearGradientFill || fillType == radialGradientFill;
  }
  // The colour form of the style and of its gradient.
  void setWithAlpha(bool on) {
    withAlpha = on;
    if (gradient) gradient->setWithAlpha(on);
  }
  // Adds the character offset to the bitmap id of a bitmap fill (but not to noBitmap).
  void shiftBitmapId(int32_t characterOffset);

  // The least a style takes in a file: its type byte.
  static int minBytes(bool) { return 1; }

  uint32_t read(SwfReader& reader) override;
  // An absent colour, matrix or gradient writes nothing; an unknown type writes its byte only.
  uint32_t write(SwfOutputBuffer& buffer) override;

  bool withAlpha = false;
  uint8_t type = solidFill;
  std::unique_ptr<SwfRgba> color;
  std::unique_ptr<Gradient> gradient;
  // Maps the gradient square or the bitmap into shape space.
  std::unique_ptr<SwfMatrix> matrix;
  uint16_t bitmapId = 0;
};

}  // namespace quillora
