/*
 * Reads and writes one morph stop as start ratio, start colour, end ratio and end colour; both
 * directions must keep this order, since nothing in the data labels the parts.
 */
#include "swf/MorphGradientRecord.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t MorphGradientRecord::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  buffer.writeU8(startRatio);
  if (startColor) startColor->write(buffer);
  buffer.writeU8(endRatio);
  if (endColor) endColor->write(buffer);
  return buffer.size() - before;
}

uint32_t MorphGradientRecord::read(SwfReader& reader) {
  const int64_t start = reader.position();
  startRatio = reader.readU8();
  // Fresh colours replace any old ones, so both are present after a read.
  startColor = std::make_unique<SwfRgba>();
  startColor->read(reader);
  endRatio = reader.readU8();
  endColor = std::make_unique<SwfRgba>();
  endColor->read(reader);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
