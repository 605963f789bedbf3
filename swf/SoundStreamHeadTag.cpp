/*
 * Turns a sound stream's format into a fixed four-byte tag body and back.
 */
#include "swf/SoundStreamHeadTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t SoundStreamHeadTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, bodyBytes, false);
  buffer.writeU8(playback & 0x0F);
  buffer.writeU8(stream);
  buffer.writeU16(samplesPerFrame);
  // Includes the tag header written above, whereas read returns just the body bytes it consumed.
  return buffer.size() - before;
}

uint32_t SoundStreamHeadTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  playback = reader.readU8();
  stream = reader.readU8();
  samplesPerFrame = reader.readU16();
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
