/*
 * Stores a morph line style as start width, end width, start colour and end colour, in the same
 * order both ways, and returns the bytes written or consumed.
 */
#include "swf/MorphLineStyle.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t MorphLineStyle::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  buffer.writeU16(startWidth);
  buffer.writeU16(endWidth);
  if (startColor) startColor->write(buffer);
  if (endColor) endColor->write(buffer);
  return buffer.size() - before;
}

uint32_t MorphLineStyle::read(SwfReader& reader) {
  const int64_t start = reader.position();
  startWidth = reader.readU16();
  endWidth = reader.readU16();
  // Both colours are made anew, so values from an earlier read never linger.
  startColor = std::make_unique<SwfRgba>();
  startColor->read(reader);
  endColor = std::make_unique<SwfRgba>();
  endColor->read(reader);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
