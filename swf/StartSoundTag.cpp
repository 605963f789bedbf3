/*
 * Writes and reads the body of a tag that starts a sound: a 16-bit id, then the sound info.
 */
#include "swf/StartSoundTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t StartSoundTag::write(SwfOutputBuffer& buffer) {
  // Takes the target's version, so info is written under the same one.
  SwfOutputBuffer body(buffer.version());
  body.writeU16(id_);
  info.write(body);
  return writeTagWithBody(buffer, body);
}

uint32_t StartSoundTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  id_ = reader.readU16();
  info.read(reader);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
