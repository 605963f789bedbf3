/*
 * Converts the movie header between its fields and its stored bytes, with write and read going
 * through the same fields in the same order.
 */
#include "swf/SwfHeader.h"

#include "foundation/util/FrameRate.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void SwfHeader::set(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, float rate, uint8_t swfVersion) {
  frameSize = SwfRect(xmin, ymin, xmax, ymax);
  frameRate = rate;
  version = swfVersion;
}

uint32_t SwfHeader::write(SwfOutputBuffer& buffer) {
  buffer.writeU8('F');
  buffer.writeU8('W');
  buffer.writeU8('S');
  buffer.writeU8(version);
  buffer.writeU32(fileLength);
  frameSize.write(buffer);
  // 8.8 fixed point: fraction byte first.
  const StoredFrameRate rate = StoredFrameRate::of(frameRate);
  buffer.writeU8(rate.fraction);
  buffer.writeU8(rate.whole);
  // The frame count has to stay last and the length at byte 4: SwfFileWriter::close patches both
  // in place, the count at two bytes before the header's end.
  buffer.writeU16(frameCount);
  return 1;
}

uint32_t SwfHeader::read(SwfReader& reader, bool checkSignature) {
  const auto start = reader.position();
  if (checkSignature) {
    if (reader.readU8() != 'F' || reader.readU8() != 'W' || reader.readU8() != 'S') {
      // Going back to the start lets the caller read the same bytes another way; no field has
      // changed yet.
      reader.seek(start);
      return 0;
    }
    version = reader.readU8();
  }
  fileLength = reader.readU32();
  frameSize.read(reader);
  StoredFrameRate rate;
  rate.fraction = reader.readU8();
  rate.whole = reader.readU8();
  frameRate = rate.rate();
  frameCount = reader.readU16();
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
