/*
 * Stores, copies and serialises one fill, with the type byte deciding which of colour, gradient,
 * matrix and bitmap id count. The setters and read() choose the type, and write() follows it, so
 * members left over from another type are not written.
 */
#include "swf/FillStyle.h"

#include "swf/StyleColor.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

FillStyle::FillStyle(const FillStyle& other)
    : SwfRecord(), withAlpha(other.withAlpha), type(other.type), bitmapId(other.bitmapId) {
  color = cloneColor(other.color);
  if (other.gradient) gradient = std::make_unique<Gradient>(*other.gradient);
  if (other.matrix) matrix = std::make_unique<SwfMatrix>(*other.matrix);
}

// Gradient, matrix and withAlpha stay as they were; write() looks only at the colour of a solid
// fill.
void FillStyle::setSolidFill(const SwfRgba& fillColor) {
  type = solidFill;
  color = std::make_unique<SwfRgba>(fillColor);
}

void FillStyle::setBitmapFill(uint8_t fillType, uint16_t bitmap, std::unique_ptr<SwfMatrix> bitmapMatrix) {
  color.reset();
  gradient.reset();
  withAlpha = false;
  type = fillType;
  bitmapId = bitmap;
  matrix = std::move(bitmapMatrix);
}

// An id of 10 with an offset of 300 becomes 310; other fill types keep their id untouched.
void FillStyle::shiftBitmapId(int32_t characterOffset) {
  if (isBitmapType(type) && bitmapId != noBitmap)
    bitmapId = static_cast<uint16_t>(bitmapId + characterOffset);
}

uint32_t FillStyle::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  buffer.writeU8(type);
  if (type == solidFill) {
    if (color) writeStyleColor(buffer, *color, withAlpha);
  } else if (isGradientType(type)) {
    if (matrix) matrix->write(buffer);
    if (gradient) gradient->write(buffer);
  } else if (isBitmapType(type)) {
    buffer.writeU16(bitmapId);
    if (matrix) matrix->write(buffer);
  }
  return buffer.size() - before;
}

// withAlpha must be right before the call: it is not in the data, yet it selects the form in which
// colours are read. An unknown type consumes its byte only.
uint32_t FillStyle::read(SwfReader& reader) {
  const int64_t start = reader.position();
  color.reset();
  gradient.reset();
  matrix.reset();
  type = reader.readU8();
  if (type == solidFill) {
    color = readStyleColor(reader, withAlpha);
  } else if (isGradientType(type)) {
    matrix = std::make_unique<SwfMatrix>();
    matrix->read(reader);
    gradient = std::make_unique<Gradient>(withAlpha);
    gradient->read(reader);
  } else if (isBitmapType(type)) {
    bitmapId = reader.readU16();
    matrix = std::make_unique<SwfMatrix>();
    matrix->read(reader);
  }
  // What follows a style is byte-aligned, and the count should include the matrix's
  // last byte.
  reader.alignByte();
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
