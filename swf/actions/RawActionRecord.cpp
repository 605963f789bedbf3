/*
 * Passes an action through as bytes: a code below FirstWithPayload stands alone, any other has a
 * length and its payload.
 */
#include "swf/actions/RawActionRecord.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t RawActionRecord::read(SwfReader& reader) {
  if (code < ActionCode::FirstWithPayload) return 0;
  const int64_t start = reader.position();
  declaredLength = reader.readU16();
  payload.clear();
  reader.readBytes(declaredLength, payload);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t RawActionRecord::write(SwfOutputBuffer& buffer) {
  if (code < ActionCode::FirstWithPayload) {
    buffer.writeU8(code);
    return 1;
  }
  const uint32_t before = buffer.size();
  // Taken from the bytes held, not from declaredLength, so the length field matches what follows
  // it.
  writeLongHeader(buffer, payload.size());
  buffer.appendBytes(payload);
  return buffer.size() - before;
}

}  // namespace quillora
