#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"

namespace quillora {

// One record of a shape's drawing: a style change, an edge or the end. Records are
// bit-packed one after the other; only the shape ends on a byte boundary.
class ShapeRecord : public SwfRecord {
 public:
  static constexpr int styleChangeKind = 1;
  static constexpr int straightEdgeKind = 2;
  static constexpr int curvedEdgeKind = 3;
  static constexpr int endKind = 4;

  uint32_t read(SwfReader& reader) override = 0;
  uint32_t write(SwfOutputBuffer& buffer) override = 0;
  virtual int recordKind() const { return 0; }
  virtual void reset() {}
  virtual void copyContext(const ShapeRecord& other) { shapeVersion = other.shapeVersion; }

  // The with-alpha flag of the shape a style-change record was read from.
  uint8_t shapeVersion = 0;
};

}  // namespace quillora
