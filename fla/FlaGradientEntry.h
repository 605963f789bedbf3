#pragma once
#include <cstdint>

namespace quillora {

// One colour stop of a gradient fill.
class FlaGradientEntry {
 public:
  // The colour is a COLORREF (0x00BBGGRR) and becomes opaque. The ratio is the stop's
  // position 0..255 (stored as one byte, so it is clamped to that range).
  FlaGradientEntry(uint32_t colorRef, int32_t ratio);

  void setColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

  int32_t ratio() const { return ratio_; }
  // Packed RGBA.
  uint32_t color() const { return color_; }

 private:
  int32_t ratio_;
  uint32_t color_;
};

}  // namespace quillora
