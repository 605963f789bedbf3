#pragma once
#include <cstdint>

namespace quillora {

class FlaArchive;

// Outline style of a shape. A new one is transparent black of width 0.
class FlaLineStyle {
 public:
  // Colour, u16 width, s32 0.
  uint32_t write(FlaArchive& archive) const;

  // Packed RGBA.
  void setColor(uint32_t color) { color_ = color; }
  // Twips.
  void setWidth(int32_t width) { width_ = width; }

  uint32_t color() const { return color_; }
  int32_t width() const { return width_; }

 private:
  uint32_t color_ = 0;
  int32_t width_ = 0;
};

}  // namespace quillora
