/*
 * Puts a fill and a line style array in front of a shape's records. Style-change records may carry
 * arrays of their own, so a change of colour form or bitmap ids walks the records as well as the
 * shape's own arrays. Writing derives the index widths from the style counts, and reading takes
 * both arrays before the records.
 */
#include "swf/ShapeWithStyle.h"

#include "swf/StyleChangeRecord.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

ShapeWithStyle::ShapeWithStyle(const ShapeWithStyle& other) : SwfShape() {
  if (other.fillStyles_) fillStyles_ = std::make_unique<FillStyleArray>(*other.fillStyles_);
  if (other.lineStyles_) lineStyles_ = std::make_unique<LineStyleArray>(*other.lineStyles_);
  copyRecordsFrom(other);
}

void ShapeWithStyle::clear() {
  SwfShape::clear();
  fillStyles_.reset();
  lineStyles_.reset();
}

void ShapeWithStyle::setFillStyles(std::unique_ptr<FillStyleArray> styles) {
  fillStyles_ = std::move(styles);
  if (fillStyles_) setNumFillBits(maxIndexBits);
}

void ShapeWithStyle::setWithAlpha(bool on) {
  withAlpha = on;
  if (fillStyles_) fillStyles_->setWithAlpha(on);
  if (lineStyles_) lineStyles_->setWithAlpha(on);
  for (const auto& record : records_) {
    // The cast below relies on this check: only records reporting the style-change kind are
    // treated as holding arrays.
    if (record->recordKind() != ShapeRecord::styleChangeKind) continue;
    auto& change = static_cast<StyleChangeRecord&>(*record);
    if (change.newFillStyles) change.newFillStyles->setWithAlpha(on);
    if (change.newLineStyles) change.newLineStyles->setWithAlpha(on);
  }
}

void ShapeWithStyle::shiftBitmapIds(int32_t characterOffset) {
  if (fillStyles_) fillStyles_->shiftBitmapIds(characterOffset);
  for (const auto& record : records_) {
    if (record->recordKind() != ShapeRecord::styleChangeKind) continue;
    auto& change = static_cast<StyleChangeRecord&>(*record);
    if (change.newFillStyles) change.newFillStyles->shiftBitmapIds(characterOffset);
  }
}

uint32_t ShapeWithStyle::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  uint8_t fill = 0;
  if (fillStyles_ && fillStyles_->count() != 0) {
    fillStyles_->write(buffer);
    fill = indexBitsFor(fillStyles_->count());
  } else {
    // An absent or empty array still takes its count byte, and its index width stays 0.
    buffer.writeU8(0);
  }
  uint8_t line = 0;
  if (lineStyles_ && lineStyles_->count() != 0) {
    lineStyles_->write(buffer);
    line = indexBitsFor(lineStyles_->count());
  } else {
    buffer.writeU8(0);
  }
  // This replaces whatever widths were set earlier, such as the 15 from setFillStyles, and has to
  // come before the records are written.
  setBits(fill, line);
  writeBitsAndRecords(buffer);
  return buffer.size() - before;
}

uint32_t ShapeWithStyle::read(SwfReader& reader) {
  const int64_t start = reader.position();
  clear();
  // Both arrays take their colour form from withAlpha, so it must be right before read is called.
  fillStyles_ = std::make_unique<FillStyleArray>(withAlpha);
  fillStyles_->read(reader);
  lineStyles_ = std::make_unique<LineStyleArray>(withAlpha);
  lineStyles_->read(reader);
  readBitsAndRecords(reader);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
