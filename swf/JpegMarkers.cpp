#include "swf/JpegMarkers.h"

#include "swf/SwfReader.h"

namespace quillora {

void readJpegThroughEndMarkers(SwfReader& reader, int markerCount, std::vector<uint8_t>& out) {
  int seen = 0;
  while (seen < markerCount && reader.bytesLeft() > 0) {
    const uint8_t byte = reader.readU8();
    out.push_back(byte);
    if (byte != 0xFF || reader.bytesLeft() == 0) continue;
    const uint8_t next = reader.readU8();
    out.push_back(next);
    if (next == 0xD9) ++seen;
  }
}

}  // namespace quillora
