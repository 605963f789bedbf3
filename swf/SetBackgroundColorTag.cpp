/*
 * Passes the colour record through as the tag's whole 3-byte body and packs it into one integer.
 */
#include "swf/SetBackgroundColorTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t SetBackgroundColorTag::read(SwfReader& reader) {
  return color_.read(reader);
}

uint32_t SetBackgroundColorTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, 3, false);
  color_.write(buffer);
  return buffer.size() - before;
}

uint32_t SetBackgroundColorTag::getColor() const {
  // Red 1, green 2 and blue 3 give 1 + 512 + 196608 = 197121.
  return color_.red + color_.green * 256u + color_.blue * 65536u;
}

}  // namespace quillora
