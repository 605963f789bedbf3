/*
 * Writes and reads shape records that move the pen, select styles by index or bring in new style
 * arrays. The flags, not the field values, decide which fields go to or come from the stream, so
 * they must be set before either call. Index widths are shared through the owning shape: write and
 * read take the current widths from it and, after new arrays, store the new ones there. Records of
 * one shape therefore have to be handled in stream order, with none skipped.
 */
#include "swf/StyleChangeRecord.h"

#include <algorithm>

#include "swf/SwfBitFields.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfShape.h"

namespace quillora {

namespace {
// The move-to count is stored in 5 bits.
constexpr int maxMoveBits = 31;
// A style-change record read outside a shape takes the widest indexes.
constexpr uint16_t unownedIndexBits = 15;
}  // namespace

StyleChangeRecord::StyleChangeRecord(uint8_t flags, SwfShape* owner) : flags(flags), owner_(owner) {
  takeInitialBits();
}

StyleChangeRecord::StyleChangeRecord(const StyleChangeRecord& other, SwfShape* owner)
    : ShapeRecord(),
      moveDx(other.moveDx),
      moveDy(other.moveDy),
      fillStyle0(other.fillStyle0),
      fillStyle1(other.fillStyle1),
      lineStyle(other.lineStyle),
      fillBits(other.fillBits),
      lineBits(other.lineBits),
      flags(other.flags),
      owner_(owner) {
  copyContext(other);
  if (other.newFillStyles) newFillStyles = std::make_unique<FillStyleArray>(*other.newFillStyles);
  if (other.newLineStyles) newLineStyles = std::make_unique<LineStyleArray>(*other.newLineStyles);
}

void StyleChangeRecord::takeInitialBits() {
  if (!owner_) return;
  fillBits = owner_->initialFillBits;
  lineBits = owner_->initialLineBits;
}

void StyleChangeRecord::initMoveTo(int32_t dx, int32_t dy, SwfShape* owner) {
  moveDx = dx;
  moveDy = dy;
  owner_ = owner;
  takeInitialBits();
  // The flags are untouched, so the move is not written until moveToFlag is set through setFlags
  // or updateFlags.
  fillStyle0 = fillStyle1 = lineStyle = 0;
  newFillStyles.reset();
  newLineStyles.reset();
}

void StyleChangeRecord::setFillStyle(uint16_t index, int selector) {
  (selector == 0 ? fillStyle0 : fillStyle1) = index;
}

void StyleChangeRecord::updateFlags() {
  // Rebuilt from nothing, so a change to style 0 or a move of (0, 0) loses its flag; use setFlags
  // to state one. A record that holds only lineStyle 2 gets 0x08.
  flags = 0;
  if (newFillStyles || newLineStyles) flags |= newStylesFlag;
  if (lineStyle != 0) flags |= lineStyleFlag;
  if (fillStyle1 != 0) flags |= fillStyle1Flag;
  if (fillStyle0 != 0) flags |= fillStyle0Flag;
  if (moveDx != 0 || moveDy != 0) flags |= moveToFlag;
}

uint32_t StyleChangeRecord::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  if (owner_) {
    fillBits = owner_->currentFillBits;
    lineBits = owner_->currentLineBits;
  }
  // Only five flag bits exist: the sixth, leading bit 0, tells a reader this is no edge.
  uint8_t written = flags & allFlags;
  // A reader takes the new-styles flag to mean that arrays follow: without any, the flag
  // would make it read the next records as styles.
  if (!newFillStyles && !newLineStyles) written &= static_cast<uint8_t>(~newStylesFlag);
  if (written == 0) return 0;
  buffer.writeBits(written, 6);
  if (written & moveToFlag) {
    const int n = signedFieldBits({moveDx, moveDy}, maxMoveBits);
    buffer.writeBits(static_cast<uint32_t>(n), 5);
    writeSignedFields(buffer, n, {moveDx, moveDy});
  }
  // The indexes go out in the widths in force before this record's own arrays, so they must
  // precede the update below.
  if (written & fillStyle0Flag) buffer.writeBits(fillStyle0, fillBits);
  if (written & fillStyle1Flag) buffer.writeBits(fillStyle1, fillBits);
  if (written & lineStyleFlag) buffer.writeBits(lineStyle, lineBits);
  if (written & newStylesFlag) {
    if (newFillStyles) {
      newFillStyles->write(buffer);
      fillBits = SwfShape::indexBitsFor(newFillStyles->count());
      if (owner_) owner_->currentFillBits = static_cast<uint8_t>(fillBits);
    } else {
      // Both arrays follow the flag, so a missing one is written as an empty list and its index
      // width stays as it was.
      buffer.writeU8(0);
    }
    if (newLineStyles) {
      newLineStyles->write(buffer);
      lineBits = SwfShape::indexBitsFor(newLineStyles->count());
      if (owner_) owner_->currentLineBits = static_cast<uint8_t>(lineBits);
    } else {
      buffer.writeU8(0);
    }
    buffer.writeBits(std::min<uint16_t>(fillBits, SwfShape::maxIndexBits), 4);
    buffer.writeBits(std::min<uint16_t>(lineBits, SwfShape::maxIndexBits), 4);
  }
  return buffer.size() - before;
}

uint32_t StyleChangeRecord::read(SwfReader& reader) {
  const int64_t start = reader.position();
  // Without an owner to tell the colour form, new styles are read with alpha.
  bool alpha = true;
  if (owner_) {
    fillBits = owner_->currentFillBits;
    lineBits = owner_->currentLineBits;
    alpha = owner_->withAlpha;
  } else {
    fillBits = lineBits = unownedIndexBits;
  }
  // Fields whose flag is clear are not read, so values left from an earlier use are dropped first.
  moveDx = moveDy = 0;
  fillStyle0 = fillStyle1 = lineStyle = 0;
  newFillStyles.reset();
  newLineStyles.reset();
  if (flags & moveToFlag) {
    const int n = reader.readBits(5, false);
    moveDx = reader.readBits(n, true);
    moveDy = reader.readBits(n, true);
  }
  if (flags & fillStyle0Flag) fillStyle0 = static_cast<uint16_t>(reader.readBits(fillBits, false));
  if (flags & fillStyle1Flag) fillStyle1 = static_cast<uint16_t>(reader.readBits(fillBits, false));
  if (flags & lineStyleFlag) lineStyle = static_cast<uint16_t>(reader.readBits(lineBits, false));
  if (flags & newStylesFlag) {
    // Both arrays are kept even when empty, so a later write puts both out again.
    newFillStyles = std::make_unique<FillStyleArray>(alpha);
    newFillStyles->read(reader);
    newLineStyles = std::make_unique<LineStyleArray>(alpha);
    newLineStyles->read(reader);
    fillBits = static_cast<uint16_t>(reader.readBits(4, false));
    lineBits = static_cast<uint16_t>(reader.readBits(4, false));
    // The records after this one are packed in the new widths; with the old ones they would be
    // read out of step.
    if (owner_) {
      owner_->currentFillBits = static_cast<uint8_t>(fillBits);
      owner_->currentLineBits = static_cast<uint8_t>(lineBits);
    }
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
