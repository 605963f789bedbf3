/*
 * Reads and writes the common body of JPEG tags, an id followed by image bytes, finding the end by
 * length or by counting end markers.
 */
#include "swf/JpegMarkers.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfRecord.h"

namespace quillora {

void readJpegThroughEndMarkers(SwfReader& reader, int markerCount, std::vector<uint8_t>& out) {
  int seen = 0;
  while (seen < markerCount && reader.bytesLeft() > 0) {
    const uint8_t byte = reader.readU8();
    out.push_back(byte);
    // A 0xFF that is the last readable byte has been kept already; there is no partner to fetch,
    // and the loop then ends.
    if (byte != 0xFF || reader.bytesLeft() == 0) continue;
    const uint8_t next = reader.readU8();
    out.push_back(next);
    if (next == 0xD9) ++seen;
  }
}

uint32_t readJpegTagBody(SwfReader& reader, int32_t tagLength, int endMarkers, uint16_t& id,
                         std::vector<uint8_t>& jpeg) {
  const int64_t start = reader.position();
  id = reader.readU16();
  jpeg.clear();
  if (tagLength == 0) {
    readJpegThroughEndMarkers(reader, endMarkers, jpeg);
  } else if (tagLength > 2) {
    // The length includes the two id bytes already read: a body of 102 leaves 100 JPEG bytes. A
    // length of 2 leaves the vector empty.
    reader.readBytes(static_cast<uint32_t>(tagLength - 2), jpeg);
  }
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t writeJpegTag(const SwfTag& tag, SwfOutputBuffer& buffer, uint16_t id, const std::vector<uint8_t>& jpeg) {
  const uint32_t before = buffer.size();
  tag.writeTagHeader(buffer, static_cast<uint32_t>(jpeg.size()) + 2, false);
  buffer.writeU16(id);
  buffer.appendBytes(jpeg);
  return buffer.size() - before;
}

}  // namespace quillora
