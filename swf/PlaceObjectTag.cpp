/*
 * Reads, writes and renumbers a placement whose body is character id, depth, matrix and an
 * optional colour transform. No flag announces the transform: the writer simply leaves it out, and
 * the reader tells by the bytes left in the body.
 */
#include "swf/PlaceObjectTag.h"

#include <algorithm>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void PlaceObjectTag::clear() {
  matrix_.reset();
  colorTransform_.reset();
}

void PlaceObjectTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t) {
  characterId_ = static_cast<uint16_t>(characterId_ + characterOffset);
  depth = static_cast<uint16_t>(depth + depthOffset);
}

uint32_t PlaceObjectTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer body(buffer.version());
  body.writeU16(characterId_);
  body.writeU16(depth);
  if (matrix_) {
    matrix_->write(body);
  } else {
    SwfMatrix().write(body);
  }
  // The matrix is bit-packed, so it is padded to a whole byte before the transform starts.
  body.flushBits();
  if (colorTransform_) colorTransform_->write(body);
  body.flushBits();

  return writeTagWithBody(buffer, body);
}

uint32_t PlaceObjectTag::read(SwfReader& reader) {
  clear();
  const int64_t start = reader.position();
  // Reading must start at the body's first byte, as the tag length is counted from there. A length
  // of 40 with 25 bytes before the limit ends the body after 25.
  const int64_t bodyEnd = std::min<int64_t>(start + reader.tagLength(), reader.limit());
  characterId_ = reader.readU16();
  depth = reader.readU16();
  matrix_ = std::make_unique<SwfMatrix>();
  matrix_->read(reader);
  reader.alignByte();
  if (reader.position() < bodyEnd) {
    colorTransform_ = std::make_unique<SwfColorTransform>();
    colorTransform_->read(reader);
    reader.alignByte();
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
