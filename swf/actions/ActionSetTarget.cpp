#include "swf/actions/ActionSetTarget.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionSetTarget::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  targetName.clear();
  reader.readString(targetName, 0);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionSetTarget::write(SwfOutputBuffer& buffer) {
  writeLongHeader(buffer, static_cast<uint16_t>(targetName.size() + 1));
  buffer.writeString(targetName);
  buffer.writeU8(0);
  return size();
}

}  // namespace quillora
