/*
 * Carries the password body in both directions; the flag set by the derived class decides whether
 * a reserved word comes first, and a word that was read is written back unchanged.
 */
#include "swf/DebuggerPasswordTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t DebuggerPasswordTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  if (hasReservedWord_) reserved_ = reader.readU16();
  password_.clear();
  reader.readString(password_, 0);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t DebuggerPasswordTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer body(buffer.version());
  if (hasReservedWord_) body.writeU16(reserved_);
  body.writeString(password_);
  // The zero byte that ends the password.
  body.writeU8(0);
  return writeTagWithBody(buffer, body);
}

}  // namespace quillora
