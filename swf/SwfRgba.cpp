/*
 * Moves a colour to and from four bytes: red, green, blue, alpha. Nothing in the bytes names a
 * channel, so write() and read() must keep the same order.
 */
#include "swf/SwfRgba.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t SwfRgba::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  buffer.writeU8(red);
  buffer.writeU8(green);
  buffer.writeU8(blue);
  buffer.writeU8(alpha);
  return buffer.size() - before;
}

uint32_t SwfRgba::read(SwfReader& reader) {
  const auto start = reader.position();
  red = reader.readU8();
  green = reader.readU8();
  blue = reader.readU8();
  alpha = reader.readU8();
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
