/*
 * Handles a fixed five-byte record whose payload is one unsigned 16-bit frame number. The stored
 * length is read only to reach the frame, and writing always declares 2.
 */
#include "swf/actions/ActionGotoFrame.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionGotoFrame::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  frame = reader.readU16();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionGotoFrame::write(SwfOutputBuffer& buffer) {
  writeLongHeader(buffer, 2);
  buffer.writeU16(frame);
  return size();
}

}  // namespace quillora
