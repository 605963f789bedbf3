/*
 * Carries a block of stream sound as opaque bytes: reading takes the tag's stated length, writing
 * sizes the header from the bytes held.
 */
#include "swf/SoundStreamBlockTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t SoundStreamBlockTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, static_cast<uint32_t>(data.size()), false);
  buffer.appendBytes(data);
  return buffer.size() - before;
}

uint32_t SoundStreamBlockTag::read(SwfReader& reader) {
  data.clear();
  return reader.readBytes(reader.tagLength(), data);
}

}  // namespace quillora
