#pragma once
#include <cstdint>

#include "swf/ShapeRecord.h"

namespace quillora {

// A straight line from the pen by (dx, dy) twips. Horizontal and vertical lines store one
// delta only. Deltas beyond the 17-bit field (about ±65535 twips) are saturated.
class StraightEdgeRecord : public ShapeRecord {
 public:
  static constexpr uint8_t generalLine = 0;
  static constexpr uint8_t horizontalLine = 1;
  static constexpr uint8_t verticalLine = 2;

  StraightEdgeRecord(int32_t dx = 0, int32_t dy = 0, uint8_t lineType = generalLine)
      : dx(dx), dy(dy), lineType(lineType) {}

  int recordKind() const override { return straightEdgeKind; }
  // Reads what follows the edge and straight flags, which the shape has consumed.
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  int32_t dx = 0;
  int32_t dy = 0;
  uint8_t lineType = generalLine;
};

}  // namespace quillora
