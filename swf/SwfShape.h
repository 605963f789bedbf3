#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/ShapeRecord.h"
#include "swf/SwfRecord.h"

namespace quillora {

// The bare SHAPE record (glyph outlines, morph shapes): two nibbles giving the bit counts
// of fill and line indexes, then the records. The current counts are the state one write
// or one read pass shares between the records; after a read they are the initial ones.
class SwfShape : public SwfRecord {
 public:
  // A count nibble holds at most 15.
  static constexpr uint8_t maxIndexBits = 15;

  // Bits of an index into a style list of the count; no more than a nibble can say.
  static uint8_t indexBitsFor(uint16_t styleCount);

  SwfShape() = default;
  SwfShape(const SwfShape&) = delete;
  SwfShape& operator=(const SwfShape&) = delete;

  uint32_t read(SwfReader& reader) override;
  // Ends with the end marker, also when the records lack one. Nothing is padded at the
  // end; whoever holds the shape completes the last byte.
  uint32_t write(SwfOutputBuffer& buffer) override;

  // Sets the initial and the current counts.
  virtual void setBits(uint8_t fillBits, uint8_t lineBits);
  virtual void clear();
  // Takes with-alpha, the four bit counts and a copy of every record of the other shape.
  virtual void copyRecordsFrom(const SwfShape& other);

  // Appends; a null record is ignored. A style-change record becomes this shape's.
  void addRecord(std::unique_ptr<ShapeRecord> record);
  const std::vector<std::unique_ptr<ShapeRecord>>& records() const { return records_; }

  uint8_t initialLineBits = 0;
  uint8_t initialFillBits = 0;
  // True for DefineShape3 and morph shapes: handed to the style arrays read into it.
  bool withAlpha = false;
  uint8_t currentLineBits = 0;
  uint8_t currentFillBits = 0;

 protected:
  // The two nibbles and the records, with the current counts starting at the initial ones.
  void writeBitsAndRecords(SwfOutputBuffer& buffer);
  // The two nibbles and the records up to the end marker, then aligned.
  void readBitsAndRecords(SwfReader& reader);

  std::vector<std::unique_ptr<ShapeRecord>> records_;
};

}  // namespace quillora
