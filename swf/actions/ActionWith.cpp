#include "swf/actions/ActionWith.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionWith::read(SwfReader& reader) {
  const int64_t start = reader.position();
  const uint16_t length = reader.readU16();
  blockSize = reader.readU16();
  name.clear();
  if (length > 2) reader.readString(name, 0);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionWith::write(SwfOutputBuffer& buffer) {
  writeLongHeader(buffer, static_cast<uint16_t>(name.empty() ? 2 : name.size() + 3));
  buffer.writeU16(blockSize);
  if (!name.empty()) {
    buffer.writeString(name);
    buffer.writeU8(0);
  }
  return size();
}

}  // namespace quillora
