#pragma once
#include <cstdint>
#include <memory>

#include "swf/SwfRecord.h"
#include "swf/SwfRgba.h"

namespace quillora {

// A line that blends from a start to an end width (twips) and colour.
class MorphLineStyle : public SwfRecord {
 public:
  // Morph colours always have alpha; the flag exists for the style array.
  explicit MorphLineStyle(bool = true) {}

  // What a style takes in a file: two widths and two colours.
  static int minBytes(bool) { return 12; }

  uint32_t read(SwfReader& reader) override;
  // An absent colour writes nothing.
  uint32_t write(SwfOutputBuffer& buffer) override;

  uint16_t startWidth = 0;
  uint16_t endWidth = 0;
  std::unique_ptr<SwfRgba> startColor;
  std::unique_ptr<SwfRgba> endColor;
};

}  // namespace quillora
