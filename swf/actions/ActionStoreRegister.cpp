/*
 * Stores a register number as a one-byte payload; read starts at the length field and counts 3
 * bytes, where write counts all 4.
 */
#include "swf/actions/ActionStoreRegister.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionStoreRegister::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  registerNumber = reader.readU8();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionStoreRegister::write(SwfOutputBuffer& buffer) {
  writeLongHeader(buffer, 1);
  buffer.writeU8(registerNumber);
  return size();
}

}  // namespace quillora
