#pragma once
#include <cstdint>
#include <vector>

namespace quillora {

class SwfReader;
class SwfTag;
class SwfOutputBuffer;

// Appends bytes from the reader up to and including the count-th end-of-image marker
// (0xFF 0xD9), or to the end of the readable region. A 0xFF byte takes the byte after it
// along, and only that byte can complete a marker. For JPEG tags read without a length.
void readJpegThroughEndMarkers(SwfReader& reader, int markerCount, std::vector<uint8_t>& out);

// The body of DefineBits and DefineBitsJPEG2: the id, then JPEG bytes up to the body's
// length, or, when the length is unknown (0), through the given number of end markers.
uint32_t readJpegTagBody(SwfReader& reader, int32_t tagLength, int endMarkers, uint16_t& id,
                         std::vector<uint8_t>& jpeg);
uint32_t writeJpegTag(const SwfTag& tag, SwfOutputBuffer& buffer, uint16_t id, const std::vector<uint8_t>& jpeg);

}  // namespace quillora
