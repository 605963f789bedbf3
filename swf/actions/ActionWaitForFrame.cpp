/*
 * Carries a two-byte frame and a one-byte skip count, 3 bytes of payload that make up the 6 of
 * size() with code and length.
 */
#include "swf/actions/ActionWaitForFrame.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionWaitForFrame::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  frame = reader.readU16();
  skipCount = reader.readU8();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionWaitForFrame::write(SwfOutputBuffer& buffer) {
  writeLongHeader(buffer, 3);
  buffer.writeU16(frame);
  buffer.writeU8(skipCount);
  return size();
}

}  // namespace quillora
