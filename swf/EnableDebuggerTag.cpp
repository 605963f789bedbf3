/*
 * Reads and writes a tag whose body is just a password, closed by a zero byte when written.
 */
#include "swf/EnableDebuggerTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t EnableDebuggerTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  password_.clear();
  reader.readString(password_, 0);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t EnableDebuggerTag::write(SwfOutputBuffer& buffer) {
  // The header comes first but needs the length, so the body is built separately.
  SwfOutputBuffer body(buffer.version());
  body.writeString(password_);
  body.writeU8(0);
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, body.size(), false);
  buffer.append(body);
  return buffer.size() - before;
}

}  // namespace quillora
