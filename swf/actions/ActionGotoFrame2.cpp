#include "swf/actions/ActionGotoFrame2.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionGotoFrame2::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  flags = reader.readU8();
  if (flags & SceneBiasFlag) sceneBias = reader.readU16();
  // The byte must really be there (peekByte gives 0 past the end) and must not be the
  // last byte of the body, which is the End action.
  extraZero = false;
  if (endOfTag != 0 && reader.bytesLeft() > 0 && reader.peekByte() == 0 &&
      reader.position() + 1 < static_cast<int64_t>(endOfTag)) {
    reader.readU8();
    extraZero = true;
  }
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionGotoFrame2::write(SwfOutputBuffer& buffer) {
  const bool withBias = (flags & SceneBiasFlag) != 0;
  writeLongHeader(buffer, withBias ? 3 : 1);
  buffer.writeU8(flags);
  if (withBias) buffer.writeU16(sceneBias);
  if (extraZero) buffer.writeU8(0);
  return size();
}

}  // namespace quillora
