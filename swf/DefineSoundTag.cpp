/*
 * Moves an event sound between its fields and a tag made of a fixed-size prefix and raw sample
 * bytes that fill the rest.
 */
#include "swf/DefineSoundTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t DefineSoundTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // With 100 data bytes the header announces 107.
  writeTagHeader(buffer, static_cast<uint32_t>(data.size()) + fixedBytes, false);
  buffer.writeU16(id_);
  buffer.writeU8(format);
  buffer.writeU32(sampleCount);
  buffer.appendBytes(data);
  return buffer.size() - before;
}

uint32_t DefineSoundTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  data.clear();
  id_ = reader.readU16();
  format = reader.readU8();
  sampleCount = reader.readU32();
  // A tag no longer than the prefix leaves data empty; without the test the subtraction would fall
  // below zero.
  if (reader.tagLength() > fixedBytes) reader.readBytes(reader.tagLength() - fixedBytes, data);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
