/*
 * Reads and writes the five-byte form shared by the branch actions: code, 16-bit length and signed
 * 16-bit offset. The stored length is read only to step past it. read() returns 4, since its
 * caller has already taken the code byte, while write() returns 5.
 */
#include "swf/actions/ActionBranch.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionBranch::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  branchOffset = reader.readS16();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionBranch::write(SwfOutputBuffer& buffer) {
  writeLongHeader(buffer, 2);
  buffer.writeField(branchOffset, kBranchOffsetField);
  return 5;
}

}  // namespace quillora
