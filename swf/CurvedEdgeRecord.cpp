/*
 * Packs a curve as four signed bit fields sharing one width; write also emits the two flag bits
 * that read expects to be consumed already.
 */
#include "swf/CurvedEdgeRecord.h"

#include "swf/EdgeBits.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t CurvedEdgeRecord::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  const int n = edgeFieldBits({controlDx, controlDy, anchorDx, anchorDy});
  buffer.writeBits(1, 1);  // edge
  buffer.writeBits(0, 1);  // curved
  // The width is stored less 2, so 17 bits goes out as 15, the most four bits hold, and read adds
  // the 2 back.
  buffer.writeBits(static_cast<uint32_t>(n - 2), 4);
  writeSignedFields(buffer, n, {controlDx, controlDy, anchorDx, anchorDy});
  return buffer.size() - before;
}

uint32_t CurvedEdgeRecord::read(SwfReader& reader) {
  const int64_t start = reader.position();
  const int size = reader.readBits(4, false) + 2;
  controlDx = reader.readBits(size, true);
  controlDy = reader.readBits(size, true);
  anchorDx = reader.readBits(size, true);
  anchorDy = reader.readBits(size, true);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
