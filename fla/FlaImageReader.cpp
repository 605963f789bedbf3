/*
 * Finds a JPEG's size by walking its marker segments without decoding, and leaves the decoding of
 * whole pictures to ImageFile.
 */
#include "fla/FlaImageReader.h"

#include "foundation/util/FileContents.h"

namespace quillora {

namespace {

// C4, C8 and CC are left out: they mark Huffman tables, a reserved code and arithmetic
// conditioning, not frames.
bool isFrameMarker(uint8_t marker) {
  return (marker >= 0xC0 && marker <= 0xC3) || (marker >= 0xC5 && marker <= 0xC7) ||
         (marker >= 0xC9 && marker <= 0xCB) || (marker >= 0xCD && marker <= 0xCF);
}

}  // namespace

bool readJpegSize(std::span<const uint8_t> bytes, int& width, int& height) {
  size_t pos = 0;
  // Past the end this gives -1, which equals no byte, so empty or one-byte input fails the check
  // below.
  auto at = [&](size_t i) -> int { return i < bytes.size() ? bytes[i] : -1; };
  if (at(0) != 0xFF || at(1) != 0xD8) return false;
  pos = 2;
  while (pos < bytes.size()) {
    // Markers follow one another directly; anything before the FF is not a file we know.
    if (bytes[pos] != 0xFF) return false;
    while (pos < bytes.size() && bytes[pos] == 0xFF) ++pos;
    if (pos >= bytes.size()) return false;
    const uint8_t marker = bytes[pos++];
    if (marker == 0xD9 || marker == 0xDA) return false;
    if (isFrameMarker(marker)) {
      // Length (2), precision (1), then height and width.
      if (pos + 7 > bytes.size()) return false;
      // High byte first: 01 90 gives 256 + 144 = 400.
      height = bytes[pos + 3] << 8 | bytes[pos + 4];
      width = bytes[pos + 5] << 8 | bytes[pos + 6];
      return width != 0 || height != 0;
    }
    if (pos + 2 > bytes.size()) return false;
    const size_t length = static_cast<size_t>(bytes[pos] << 8 | bytes[pos + 1]);
    // The length counts its own two bytes, so adding it to pos lands on the next marker.
    if (length <= 1) return false;
    pos += length;
  }
  return false;
}

bool FlaImageReader::open(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!readFileContents(PathString(path), kMaxFileBytes, bytes)) return false;
  return openBytes(bytes);
}

bool FlaImageReader::openBytes(std::span<const uint8_t> bytes) {
  return image_.openBytes(bytes);
}

}  // namespace quillora
