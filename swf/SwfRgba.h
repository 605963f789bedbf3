#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"
#include "swf/SwfRgb.h"

namespace quillora {

// RGBA colour record: four bytes.
class SwfRgba : public SwfRecord {
 public:
  SwfRgba() = default;
  SwfRgba(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
      : red(red), green(green), blue(blue), alpha(alpha) {}
  SwfRgba(const SwfRgba&) = default;
  SwfRgba& operator=(const SwfRgba&) = default;

  // Taking over a colour changes the channels only: the alpha stays.
  virtual void copyFrom(const SwfRgb& other) { setRgb(other.red, other.green, other.blue); }
  void copyFrom(const SwfRgba& other) { setRgb(other.red, other.green, other.blue); }

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 0;

 private:
  void setRgb(uint8_t r, uint8_t g, uint8_t b) {
    red = r;
    green = g;
    blue = b;
  }
};

}  // namespace quillora
