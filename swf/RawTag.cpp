/*
 * Carries a tag's body through untouched: the length given at construction governs reading, the
 * bytes held at the time govern writing.
 */
#include "swf/RawTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t RawTag::read(SwfReader& reader) {
  body_.clear();
  return reader.readBytes(bodyLength_, body_);
}

uint32_t RawTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, static_cast<uint32_t>(body_.size()), false);
  buffer.appendBytes(body_);
  return buffer.size() - before;
}

}  // namespace quillora
