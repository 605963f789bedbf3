/*
 * Copies, writes and reads a line style as a 16-bit width followed by a colour; a copy gets its
 * own colour object.
 */
#include "swf/LineStyle.h"

#include "swf/StyleColor.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

LineStyle& LineStyle::copyFrom(const LineStyle& other) {
  if (this == &other) return *this;
  withAlpha = other.withAlpha;
  width = other.width;
  color = cloneColor(other.color);
  return *this;
}

uint32_t LineStyle::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  buffer.writeU16(width);
  if (color) writeStyleColor(buffer, *color, withAlpha);
  return buffer.size() - before;
}

uint32_t LineStyle::read(SwfReader& reader) {
  const int64_t start = reader.position();
  width = reader.readU16();
  // Set withAlpha before reading: it decides whether three or four colour bytes follow the width,
  // 5 or 6 in all.
  color = readStyleColor(reader, withAlpha);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
