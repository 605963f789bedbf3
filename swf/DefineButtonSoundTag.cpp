/*
 * Stores four sound slots in fixed order, each an id followed by its sound information only when
 * the id is not 0; read and write must apply the same test or later slots would be misplaced.
 */
#include "swf/DefineButtonSoundTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t DefineButtonSoundTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer body(buffer.version());
  body.writeU16(id_);
  for (size_t i = 0; i < transitionCount; ++i) {
    body.writeU16(soundIds[i]);
    if (soundIds[i] != 0) soundInfos[i].write(body);
  }
  return writeTagWithBody(buffer, body);
}

uint32_t DefineButtonSoundTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  id_ = reader.readU16();
  for (size_t i = 0; i < transitionCount; ++i) {
    // Cleared even for a silent slot, so a second read keeps no old settings.
    soundInfos[i].clear();
    soundIds[i] = reader.readU16();
    if (soundIds[i] != 0) soundInfos[i].read(reader);
  }
  return static_cast<uint32_t>(reader.position() - start);
}

void DefineButtonSoundTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
  SwfCharacterTag::shiftIds(characterOffset, depthOffset, frameOffset);
  // An id of 0 stays 0: shifted by 100, it would name character 100.
  for (uint16_t& sound : soundIds)
    if (sound != 0) sound = static_cast<uint16_t>(sound + characterOffset);
}

}  // namespace quillora
