/*
 * Carries the skip count as a one-byte payload; read counts 3 bytes from the length field on,
 * write 4 with the code.
 */
#include "swf/actions/ActionWaitForFrame2.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionWaitForFrame2::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  skipCount = reader.readU8();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionWaitForFrame2::write(SwfOutputBuffer& buffer) {
  writeLongHeader(buffer, 1);
  buffer.writeU8(skipCount);
  return size();
}

}  // namespace quillora
