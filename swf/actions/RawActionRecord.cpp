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
  buffer.writeU8(code);
  if (code < ActionCode::FirstWithPayload) return 1;
  buffer.writeU16(static_cast<uint16_t>(payload.size()));
  buffer.appendBytes(payload);
  return static_cast<uint32_t>(payload.size()) + 3;
}

}  // namespace quillora
