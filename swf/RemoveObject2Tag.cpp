/*
 * Reads, writes and renumbers a removal whose whole body is one 16-bit depth.
 */
#include "swf/RemoveObject2Tag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t RemoveObject2Tag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  depth = reader.readU16();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t RemoveObject2Tag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // The header goes out before the body, so this length has to match the single U16 that follows.
  writeTagHeader(buffer, 2, false);
  buffer.writeU16(depth);
  return buffer.size() - before;
}

void RemoveObject2Tag::shiftIds(int32_t, int32_t depthOffset, int32_t) {
  depth = static_cast<uint16_t>(depth + depthOffset);
}

}  // namespace quillora
