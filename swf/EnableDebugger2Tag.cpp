/*
 * Reads and writes a reserved 16-bit word followed by a password, which a zero byte closes when
 * written.
 */
#include "swf/EnableDebugger2Tag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t EnableDebugger2Tag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reserved_ = reader.readU16();
  password_.clear();
  reader.readString(password_, 0);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t EnableDebugger2Tag::write(SwfOutputBuffer& buffer) {
  // Built apart from the target, because the header in front needs the finished length.
  SwfOutputBuffer body(buffer.version());
  body.writeU16(reserved_);
  body.writeString(password_);
  body.writeU8(0);
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, body.size(), false);
  buffer.append(body);
  return buffer.size() - before;
}

}  // namespace quillora
