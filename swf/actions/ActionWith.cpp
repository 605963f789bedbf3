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
  const uint32_t before = buffer.size();
  writeLongHeader(buffer, name.empty() ? 2 : name.size() + 3);
  // A field of its own width: the compiler checks the block it measures, a file's is read.
  buffer.writeU16(blockSize);
  if (!name.empty()) {
    buffer.writeString(name);
    buffer.writeU8(0);
  }
  return buffer.size() - before;
}

}  // namespace quillora
