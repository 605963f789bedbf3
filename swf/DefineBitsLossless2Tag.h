#pragma once
#include "swf/DefineBitsLosslessTag.h"

namespace quillora {

// DefineBitsLossless2 (code 36): as DefineBitsLossless, with alpha in the pixels (format 5
// pixels are alpha, red, green, blue, the colours premultiplied by alpha; format 3 colour
// tables have four bytes per entry).
class DefineBitsLossless2Tag : public DefineBitsLosslessTag {
 public:
  explicit DefineBitsLossless2Tag(uint8_t format = rgb24) : DefineBitsLosslessTag(format) {}

  uint16_t tagCode() const override { return TagCode::DefineBitsLossless2; }
};

}  // namespace quillora
