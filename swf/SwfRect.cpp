/*
 * Keeps a rectangle in twips and moves it to and from its packed form: a 5-bit width, then xmin,
 * xmax, ymin and ymax as signed fields of that one width. The packed order pairs the x values,
 * while set() takes the values corner by corner.
 */
#include "swf/SwfRect.h"

#include <algorithm>
#include <limits>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

namespace {

// The product is formed in 64 bits so that it cannot overflow before it is clamped: 110,000,000
// pixels would be 2,200,000,000 twips and become 2,147,483,647.
int32_t toTwips(int32_t value, bool inPixels) {
  if (!inPixels) return value;
  const int64_t twips = int64_t{value} * 20;
  return static_cast<int32_t>(
      std::clamp<int64_t>(twips, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The bit count is stored in 5 bits.
constexpr int maxRectBits = 31;

}  // namespace

void SwfRect::set(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool inPixels) {
  xmin = toTwips(x0, inPixels);
  ymin = toTwips(y0, inPixels);
  xmax = toTwips(x1, inPixels);
  ymax = toTwips(y1, inPixels);
}

uint32_t SwfRect::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  const int n = signedFieldBits({xmin, xmax, ymin, ymax}, maxRectBits);
  buffer.writeBits(static_cast<uint32_t>(n), 5);
  writeSignedFields(buffer, n, {xmin, xmax, ymin, ymax});
  // With n = 12 the fields take 5 + 48 = 53 bits, so the seventh byte needs 3 bits of padding.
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
