/*
 * Holds a colour as three byte channels, black until set, and declares how it is read and written
 * as a record.
 */
#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"

namespace quillora {

// RGB colour record: three bytes.
class SwfRgb : public SwfRecord {
 public:
  SwfRgb() = default;
  SwfRgb(uint8_t red, uint8_t green, uint8_t blue) : red(red), green(green), blue(blue) {}
  SwfRgb(const SwfRgb&) = default;
  SwfRgb& operator=(const SwfRgb&) = default;

  void set(uint8_t r, uint8_t g, uint8_t b) {
    red = r;
    green = g;
    blue = b;
  }
  // Virtual, so that a derived colour can decide what it takes over; here it is the three
  // channels.
  virtual void copyFrom(const SwfRgb& other) { set(other.red, other.green, other.blue); }

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

}  // namespace quillora
