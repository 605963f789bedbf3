#include "swf/actions/ActionGetURL.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionGetURL::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  url.clear();
  target.clear();
  reader.readString(url, 0);
  reader.readString(target, 0);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionGetURL::write(SwfOutputBuffer& buffer) {
  writeLongHeader(buffer, static_cast<uint16_t>(url.size() + target.size() + 2));
  buffer.writeString(url);
  buffer.writeU8(0);
  buffer.writeString(target);
  buffer.writeU8(0);
  return size();
}

}  // namespace quillora
