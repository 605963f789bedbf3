/*
 * Reads, writes and renumbers the tag's single field, a 16-bit character id.
 */
#include "swf/FreeCharacterTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t FreeCharacterTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  characterId = reader.readU16();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t FreeCharacterTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, 2, false);
  buffer.writeU16(characterId);
  return buffer.size() - before;
}

void FreeCharacterTag::shiftIds(int32_t characterOffset, int32_t, int32_t) {
  // An id of 65535 shifted by 2 becomes 1; the tag holds no depth or frame, so those offsets are
  // ignored.
  characterId = static_cast<uint16_t>(characterId + characterOffset);
}

}  // namespace quillora
