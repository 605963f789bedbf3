#pragma once
#include <cstdint>
#include <vector>

namespace quillora {

class SwfReader;

// Appends bytes from the reader up to and including the count-th end-of-image marker
// (0xFF 0xD9), or to the end of the readable region. A 0xFF byte takes the byte after it
// along, and only that byte can complete a marker. For JPEG tags read without a length.
void readJpegThroughEndMarkers(SwfReader& reader, int markerCount, std::vector<uint8_t>& out);

}  // namespace quillora
