/*
 * Keeps an ordered list of edge and style-change records and turns it into a bit stream and back.
 * The stream opens with the fill and line index widths, which the style changes look up in the
 * shape that owns them while they are read or written. For that reason a style change is tied to
 * this shape whenever it is added, copied, read or written.
 */
#include "swf/SwfShape.h"

#include <algorithm>

#include "swf/CurvedEdgeRecord.h"
#include "swf/EndShapeRecord.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

// A count of 40000 needs 16 bits, one more than the nibble can state, so the result is capped at
// 15.
uint8_t SwfShape::indexBitsFor(uint16_t styleCount) {
  return static_cast<uint8_t>(std::min(bitsForValue(styleCount, false), int{maxIndexBits}));
}

void SwfShape::setBits(uint8_t fillBits, uint8_t lineBits) {
  initialFillBits = currentFillBits = fillBits;
  initialLineBits = currentLineBits = lineBits;
}

// Drops the records alone; the bit counts and withAlpha stay for the next use.
void SwfShape::clear() {
  records_.clear();
}

// The shape takes ownership. The kind a record reports decides the cast, so it must match the
// record's real class.
void SwfShape::addRecord(std::unique_ptr<ShapeRecord> record) {
  if (!record) return;
  if (record->recordKind() == ShapeRecord::styleChangeKind)
    static_cast<StyleChangeRecord&>(*record).setOwner(this);
  records_.push_back(std::move(record));
}

void SwfShape::copyRecordsFrom(const SwfShape& other) {
  // Without this check, clearing the list would destroy the records about to be copied.
  if (this == &other) return;
  records_.clear();
  withAlpha = other.withAlpha;
  initialFillBits = other.initialFillBits;
  initialLineBits = other.initialLineBits;
  currentFillBits = other.currentFillBits;
  currentLineBits = other.currentLineBits;
  for (const auto& record : other.records_) {
    std::unique_ptr<ShapeRecord> copy;
    switch (record->recordKind()) {
      case ShapeRecord::styleChangeKind:
        // The copy is given this shape as its owner; keeping the other one would tie it to that
        // shape's counts and lifetime.
        copy = std::make_unique<StyleChangeRecord>(static_cast<const StyleChangeRecord&>(*record), this);
        break;
      case ShapeRecord::straightEdgeKind:
        copy = std::make_unique<StraightEdgeRecord>(static_cast<const StraightEdgeRecord&>(*record));
        break;
      case ShapeRecord::curvedEdgeKind:
        copy = std::make_unique<CurvedEdgeRecord>(static_cast<const CurvedEdgeRecord&>(*record));
        break;
      case ShapeRecord::endKind:
        copy = std::make_unique<EndShapeRecord>();
        copy->copyContext(*record);
        break;
      default:
        // Goes on to the next record, so that an unknown kind leaves no null pointer in the list.
        continue;
    }
    records_.push_back(std::move(copy));
  }
}

void SwfShape::writeBitsAndRecords(SwfOutputBuffer& buffer) {
  // Starting again from the initial counts gives a repeated write the same start, whatever the
  // last pass left in the current ones.
  currentFillBits = std::min(initialFillBits, maxIndexBits);
  currentLineBits = std::min(initialLineBits, maxIndexBits);
  buffer.writeBits(currentFillBits, 4);
  buffer.writeBits(currentLineBits, 4);
  for (const auto& record : records_) {
    // The records use the counts of the shape that holds them, whatever shape they
    // were made for.
    if (record->recordKind() == ShapeRecord::styleChangeKind) {
      static_cast<StyleChangeRecord&>(*record).setOwner(this);
    }
    record->write(buffer);
  }
  // Readers stop only at the end marker: a shape built without one still gets it.
  if (records_.empty() || records_.back()->recordKind() != ShapeRecord::endKind)
    EndShapeRecord().write(buffer);
}

uint32_t SwfShape::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  writeBitsAndRecords(buffer);
  return buffer.size() - before;
}

void SwfShape::readBitsAndRecords(SwfReader& reader) {
  initialFillBits = currentFillBits = static_cast<uint8_t>(reader.readBits(4, false));
  initialLineBits = currentLineBits = static_cast<uint8_t>(reader.readBits(4, false));
  // Every record takes at least six bits, and bits past the readable end read as 0, which
  // is the end marker: the loop always ends.
  for (;;) {
    std::unique_ptr<ShapeRecord> record;
    // A first bit of 1 means an edge, and the next bit tells straight (1) from curved (0). After a
    // 0 come five flags, and all of them zero is the end marker. These bits are consumed here, so
    // a record's read() starts behind them.
    if (reader.readBits(1, false)) {
      if (reader.readBits(1, false)) {
        record = std::make_unique<StraightEdgeRecord>();
      } else {
        record = std::make_unique<CurvedEdgeRecord>();
      }
    } else {
      const auto flags = static_cast<uint8_t>(reader.readBits(5, false));
      if (flags == 0) break;
      auto change = std::make_unique<StyleChangeRecord>(flags, this);
      // Has to be set before read() runs below, since the styles read into the record depend on
      // it.
      change->shapeVersion = withAlpha ? 1 : 0;
      record = std::move(change);
    }
    record->read(reader);
    records_.push_back(std::move(record));
  }
  // Kept in the list so that a later write finds the marker last and adds no second one.
  records_.push_back(std::make_unique<EndShapeRecord>());
  reader.alignByte();
  currentFillBits = initialFillBits;
  currentLineBits = initialLineBits;
}

// withAlpha is not in the stream: it must be set before the call.
uint32_t SwfShape::read(SwfReader& reader) {
  const int64_t start = reader.position();
  records_.clear();
  readBitsAndRecords(reader);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
