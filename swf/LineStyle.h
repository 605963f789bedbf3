#pragma once
#include <cstdint>
#include <memory>

#include "swf/SwfRecord.h"
#include "swf/SwfRgba.h"

namespace quillora {

// Width (twips) and colour of the lines drawn along a shape's edges.
class LineStyle : public SwfRecord {
 public:
  explicit LineStyle(bool withAlpha = false) : withAlpha(withAlpha) {}
  LineStyle(uint16_t width, const SwfRgba& lineColor, bool withAlpha)
      : width(width), color(std::make_unique<SwfRgba>(lineColor)), withAlpha(withAlpha) {}
  LineStyle(const LineStyle& other) : SwfRecord() { copyFrom(other); }
  LineStyle& operator=(const LineStyle&) = delete;

  LineStyle& copyFrom(const LineStyle& other);
  void setWithAlpha(bool on) { withAlpha = on; }

  // What a style takes in a file: width and colour.
  static int minBytes(bool withAlpha) { return withAlpha ? 6 : 5; }

  uint32_t read(SwfReader& reader) override;
  // An absent colour writes nothing.
  uint32_t write(SwfOutputBuffer& buffer) override;

  uint16_t width = 0;
  std::unique_ptr<SwfRgba> color;
  bool withAlpha = false;
};

}  // namespace quillora
