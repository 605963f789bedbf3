/*
 * Packs a line's deltas into a bit record and back: a shared field width first, then one or two
 * bits for the line type, then just the deltas that type needs.
 */
#include "swf/StraightEdgeRecord.h"

#include "swf/EdgeBits.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t StraightEdgeRecord::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // The count covers both deltas whichever the line type.
  const int n = edgeFieldBits({dx, dy});
  buffer.writeBits(1, 1);  // edge
  buffer.writeBits(1, 1);  // straight
  // Four bits hold the width less two, so widths run from 2 to 17: a width of 9 is stored as 7 and
  // read back as 7 + 2.
  buffer.writeBits(static_cast<uint32_t>(n - 2), 4);
  if (lineType == generalLine) {
    buffer.writeBits(1, 1);
    writeSignedFields(buffer, n, {dx, dy});
  } else if (lineType == verticalLine) {
    buffer.writeBits(0, 1);
    buffer.writeBits(1, 1);
    writeSignedFields(buffer, n, {dy});
  } else {
    // Any type but general or vertical ends here, and its dy is not stored.
    buffer.writeBits(0, 1);
    buffer.writeBits(0, 1);
    writeSignedFields(buffer, n, {dx});
  }
  return buffer.size() - before;
}

uint32_t StraightEdgeRecord::read(SwfReader& reader) {
  const int64_t start = reader.position();
  const int size = reader.readBits(4, false) + 2;
  dx = dy = 0;
  if (reader.readBits(1, false)) {
    lineType = generalLine;
    dx = reader.readBits(size, true);
    dy = reader.readBits(size, true);
  } else if (reader.readBits(1, false)) {
    lineType = verticalLine;
    dy = reader.readBits(size, true);
  } else {
    lineType = horizontalLine;
    dx = reader.readBits(size, true);
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
