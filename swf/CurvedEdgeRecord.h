#pragma once
#include <cstdint>

#include "swf/ShapeRecord.h"

namespace quillora {

// A quadratic curve: the control point lies at (controlDx, controlDy) from the pen, the
// end point at (anchorDx, anchorDy) from the control point. Twips; deltas beyond the
// 17-bit field are saturated.
class CurvedEdgeRecord : public ShapeRecord {
 public:
  CurvedEdgeRecord(int32_t controlDx = 0, int32_t controlDy = 0, int32_t anchorDx = 0, int32_t anchorDy = 0)
      : controlDx(controlDx), controlDy(controlDy), anchorDx(anchorDx), anchorDy(anchorDy) {}

  int recordKind() const override { return curvedEdgeKind; }
  // Reads what follows the edge and straight flags, which the shape has consumed.
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  int32_t controlDx = 0;
  int32_t controlDy = 0;
  int32_t anchorDx = 0;
  int32_t anchorDy = 0;
};

}  // namespace quillora
