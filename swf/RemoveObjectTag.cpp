/*
 * Reads, writes and renumbers a removal whose body is a character id followed by a depth.
 */
#include "swf/RemoveObjectTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t RemoveObjectTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  characterId = reader.readU16();
  depth = reader.readU16();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t RemoveObjectTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // Two U16 fields make the 4 bytes announced here; another field would need a larger length.
  writeTagHeader(buffer, 4, false);
  buffer.writeU16(characterId);
  buffer.writeU16(depth);
  return buffer.size() - before;
}

void RemoveObjectTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t) {
  // The sum is cut to 16 bits: 65530 shifted by 10 becomes 4.
  characterId = static_cast<uint16_t>(characterId + characterOffset);
  depth = static_cast<uint16_t>(depth + depthOffset);
}

}  // namespace quillora
