#include "swf/SwfRect.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

#include <algorithm>

namespace quillora {

uint32_t largestMagnitude(std::initializer_list<int32_t> values) {
  uint32_t largest = 0;
  for (int32_t v : values) {
    // Through 64 bits so that INT32_MIN has a magnitude.
    const int64_t wide = v;
    largest = std::max(largest, static_cast<uint32_t>(wide < 0 ? -wide : wide));
  }
  return largest;
}

void SwfRect::set(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool inPixels) {
  const int32_t scale = inPixels ? 20 : 1;
  xmin = x0 * scale;
  ymin = y0 * scale;
  xmax = x1 * scale;
  ymax = y1 * scale;
}

uint32_t SwfRect::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // The size field has 5 bits: values beyond 30 bits of magnitude cannot be stored.
  const int n = std::min(bitsForValue(largestMagnitude({xmin, xmax, ymin, ymax}), true), 31);
  buffer.writeBits(static_cast<uint32_t>(n), 5);
  for (int32_t v : {xmin, xmax, ymin, ymax}) buffer.writeBits(static_cast<uint32_t>(v), n);
  buffer.flushBits();
  return buffer.size() - before;
}

uint32_t SwfRect::read(SwfReader& reader) {
  const auto start = reader.position();
  const int n = reader.readBits(5, false);
  xmin = reader.readBits(n, true);
  xmax = reader.readBits(n, true);
  ymin = reader.readBits(n, true);
  ymax = reader.readBits(n, true);
  reader.alignByte();
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
