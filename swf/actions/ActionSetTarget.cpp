/*
 * Reads and writes the target as one zero-terminated string, converting between the movie's
 * encoding and the decoded text in targetName.
 */
#include "swf/actions/ActionSetTarget.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

uint32_t ActionSetTarget::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  std::string raw;
  reader.readString(raw, 0);
  targetName = decodeSwfText(raw, reader.version());
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionSetTarget::write(SwfOutputBuffer& buffer) {
  const std::string bytes = encodeSwfText(targetName, buffer.version());
  const auto length = static_cast<uint16_t>(bytes.size() + 1);
  writeLongHeader(buffer, length);
  buffer.writeString(bytes);
  buffer.writeU8(0);
  // The 3 bytes are the code and the length field, which the length itself leaves out.
  return length + 3u;
}

}  // namespace quillora
