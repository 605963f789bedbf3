#pragma once
#include <cstdint>

namespace quillora {

class FlaArchive;

// Colour effect of an instance: multipliers with 256 = 1.0, offsets added afterwards.
// Callers set the fields directly or through the two shortcuts below.
struct FlaColorTransform {
  static constexpr uint16_t kOne = 256;

  uint16_t redMultiplier = kOne;
  uint16_t greenMultiplier = kOne;
  uint16_t blueMultiplier = kOne;
  uint16_t alphaMultiplier = kOne;
  int16_t redOffset = 0;
  int16_t greenOffset = 0;
  int16_t blueOffset = 0;
  int16_t alphaOffset = 0;

  // Paints the colour (COLORREF 0x00BBGGRR) over the instance: the colour channels are
  // dropped and replaced by offsets scaled so that 255 reaches 256. Alpha is reset to 1.
  void setTint(uint32_t colorRef);
  // Alpha 0..1 becomes the alpha multiplier; the colour multipliers go back to 1.0 and the
  // offsets stay. Values outside what the multiplier holds are clamped.
  void setAlpha(double alpha);

  bool operator==(const FlaColorTransform&) const = default;

  // Multiplier and offset per channel, alpha first, then red, green and blue.
  uint32_t write(FlaArchive& archive) const;
};

}  // namespace quillora
