#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"
#include "swf/SwfRgb.h"
#include "swf/TagCode.h"

namespace quillora {

// The movie's background colour; written first in every movie.
class SetBackgroundColorTag : public SwfTag {
 public:
  SetBackgroundColorTag(uint8_t red = 0, uint8_t green = 0, uint8_t blue = 0) : color_(red, green, blue) {}

  uint16_t tagCode() const override { return TagCode::SetBackgroundColor; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  // As a COLORREF: red + green * 256 + blue * 65536.
  uint32_t getColor() const;
  const SwfRgb& color() const { return color_; }
  SwfRgb& color() { return color_; }

 private:
  SwfRgb color_;
};

}  // namespace quillora
