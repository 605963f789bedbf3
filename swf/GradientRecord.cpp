/*
 * Copies, writes and reads one gradient stop as a ratio byte followed by its colour, in the form
 * that withAlpha selects.
 */
#include "swf/GradientRecord.h"

#include "swf/StyleColor.h"

namespace quillora {

GradientRecord& GradientRecord::copyFrom(const GradientRecord& other) {
  if (this == &other) return *this;
  ratio = other.ratio;
  withAlpha = other.withAlpha;
  color = cloneColor(other.color);
  return *this;
}

uint32_t GradientRecord::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  if (!color) color = std::make_unique<SwfRgba>(0, 0, 0, withAlpha ? 255 : 0);
  buffer.writeU8(ratio);
  writeStyleColor(buffer, *color, withAlpha);
  return buffer.size() - before;
}

// The data does not say which colour form it holds, so withAlpha must be set beforehand, as
// Gradient::read does for each record.
uint32_t GradientRecord::read(SwfReader& reader) {
  const int64_t start = reader.position();
  ratio = reader.readU8();
  color = readStyleColor(reader, withAlpha);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
