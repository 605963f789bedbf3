#pragma once
#include <cstdint>
#include <memory>

#include "swf/FillStyle.h"
#include "swf/MorphGradient.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRecord.h"
#include "swf/SwfRgba.h"

namespace quillora {

// A fill that blends from a start to an end look: solid colours, gradients or bitmaps
// (the type codes of FillStyle). Colours always have alpha.
class MorphFillStyle : public SwfRecord {
 public:
  // Morph colours always have alpha; the flag exists for the style array.
  explicit MorphFillStyle(bool = true) {}

  // The least a style takes in a file: its type byte.
  static int minBytes(bool) { return 1; }

  uint32_t read(SwfReader& reader) override;
  // An absent colour, matrix or gradient writes nothing; an unknown type writes its byte.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // Adds the character offset to the bitmap id of a bitmap fill (but not to noBitmap).
  void shiftBitmapId(int32_t characterOffset);

  uint8_t type = FillStyle::solidFill;
  std::unique_ptr<SwfRgba> startColor;
  std::unique_ptr<SwfRgba> endColor;
  std::unique_ptr<MorphGradient> gradient;
  std::unique_ptr<SwfMatrix> startMatrix;
  std::unique_ptr<SwfMatrix> endMatrix;
  uint16_t bitmapId = 0;
};

}  // namespace quillora
