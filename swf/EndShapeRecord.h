#pragma once
#include "swf/ShapeRecord.h"
#include "swf/SwfOutputBuffer.h"

namespace quillora {

// Six zero bits: the end of a shape's records.
class EndShapeRecord : public ShapeRecord {
 public:
  int recordKind() const override { return endKind; }
  // The shape reads the end marker itself; there is nothing left to read.
  uint32_t read(SwfReader&) override { return 0; }
  uint32_t write(SwfOutputBuffer& buffer) override {
    const uint32_t before = buffer.size();
    buffer.writeBits(0, 6);
    return buffer.size() - before;
  }
};

}  // namespace quillora
