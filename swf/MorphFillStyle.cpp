/*
 * Reads and writes morph fills, where the type byte decides which parts follow: two colours, two
 * matrices and a gradient, or a bitmap id and two matrices. Start comes before end in each pair,
 * and read and write must keep the same order.
 */
#include "swf/MorphFillStyle.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {
namespace {

// The flush runs even without a matrix, so whatever follows starts on a whole byte; readMatrix
// aligns to match.
void writeMatrix(SwfOutputBuffer& buffer, const std::unique_ptr<SwfMatrix>& matrix) {
  if (matrix) matrix->write(buffer);
  buffer.flushBits();
}

std::unique_ptr<SwfMatrix> readMatrix(SwfReader& reader) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->read(reader);
  reader.alignByte();
  return matrix;
}

std::unique_ptr<SwfRgba> readColor(SwfReader& reader) {
  auto color = std::make_unique<SwfRgba>();
  color->read(reader);
  return color;
}

}  // namespace

void MorphFillStyle::shiftBitmapId(int32_t characterOffset) {
  // The sum is cut to 16 bits: id 5 with offset 100 becomes 105. noBitmap marks the absence of a
  // bitmap, so shifting it would turn it into an ordinary id.
  if (FillStyle::isBitmapType(type) && bitmapId != FillStyle::noBitmap)
    bitmapId = static_cast<uint16_t>(bitmapId + characterOffset);
}

uint32_t MorphFillStyle::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  buffer.writeU8(type);
  if (type == FillStyle::solidFill) {
    if (startColor) startColor->write(buffer);
    if (endColor) endColor->write(buffer);
  } else if (FillStyle::isGradientType(type)) {
    writeMatrix(buffer, startMatrix);
    writeMatrix(buffer, endMatrix);
    if (gradient) gradient->write(buffer);
    buffer.flushBits();
  } else if (FillStyle::isBitmapType(type)) {
    buffer.writeU16(bitmapId);
    writeMatrix(buffer, startMatrix);
    writeMatrix(buffer, endMatrix);
  }
  return buffer.size() - before;
}

uint32_t MorphFillStyle::read(SwfReader& reader) {
  const int64_t start = reader.position();
  // A reused object must not keep parts of its former type. bitmapId is not reset, but write uses
  // it only for bitmap types.
  startColor.reset();
  endColor.reset();
  gradient.reset();
  startMatrix.reset();
  endMatrix.reset();
  // For an unknown type only this byte is consumed, and the parts stay null.
  type = reader.readU8();
  if (type == FillStyle::solidFill) {
    startColor = readColor(reader);
    endColor = readColor(reader);
  } else if (FillStyle::isGradientType(type)) {
    startMatrix = readMatrix(reader);
    endMatrix = readMatrix(reader);
    gradient = std::make_unique<MorphGradient>();
    gradient->read(reader);
    reader.alignByte();
  } else if (FillStyle::isBitmapType(type)) {
    bitmapId = reader.readU16();
    startMatrix = readMatrix(reader);
    endMatrix = readMatrix(reader);
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
