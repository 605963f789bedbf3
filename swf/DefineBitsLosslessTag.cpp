/*
 * Moves the bitmap's fields and its compressed block between the object and the file, without
 * checking the block against the size or format.
 */
#include "swf/DefineBitsLosslessTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void DefineBitsLosslessTag::clearData() {
  data_.clear();
  colorTableSize_ = 0;
}

uint32_t DefineBitsLosslessTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  setId(reader.readU16());
  format_ = reader.readU8();
  width_ = reader.readU16();
  height_ = reader.readU16();
  // Only format 3 has this byte in the body; the others get 0, so no value lingers from an earlier
  // read.
  colorTableSize_ = format_ == palette8 ? reader.readU8() : 0;
  data_.clear();
  const int64_t rest = reader.bytesLeft();
  if (rest > 0) reader.readBytes(static_cast<uint32_t>(rest), data_);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t DefineBitsLosslessTag::write(SwfOutputBuffer& buffer) {
  // The header goes out first, so this sum must match the writes below: 2 for id, 1 for format, 2
  // each for width and height. With 100 compressed bytes it is 107, or 108 in format 3.
  const uint32_t bodyLength = 7 + (format_ == palette8 ? 1u : 0u) + static_cast<uint32_t>(data_.size());
  const uint32_t before = buffer.size();
  // Always the long header, whatever the length: readers of bitmap tags count on it.
  writeTagHeader(buffer, bodyLength, true);
  buffer.writeU16(getId());
  buffer.writeU8(format_);
  buffer.writeU16(width_);
  buffer.writeU16(height_);
  if (format_ == palette8) buffer.writeU8(colorTableSize_);
  buffer.appendBytes(data_);
  return buffer.size() - before;
}

}  // namespace quillora
