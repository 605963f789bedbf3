#include "foundation/image/JpegStream.h"

namespace quillora {

std::span<const uint8_t> findJpegStream(std::span<const uint8_t> bytes) {
  const size_t none = bytes.size();
  size_t start = none;
  size_t i = 0;
  while (i + 1 < bytes.size()) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xD8) {
      start = i;  // a later start marker (an embedded thumbnail's) replaces an earlier one
      i += 2;
    } else if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9) {
      if (start != none) return bytes.subspan(start, i + 2 - start);
      i += 2;
    } else {
      ++i;
    }
  }
  return {};
}

}  // namespace quillora
