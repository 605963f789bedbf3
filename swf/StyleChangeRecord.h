#pragma once
#include <cstdint>
#include <memory>

#include "swf/FillStyleArray.h"
#include "swf/LineStyleArray.h"
#include "swf/ShapeRecord.h"

namespace quillora {

class SwfShape;

// Moves the pen, picks fill and line styles, or declares new style arrays. Style indexes
// are written in the bit counts in force in the shape that holds the record (its owner),
// and a record with new styles changes those counts for the records after it.
class StyleChangeRecord : public ShapeRecord {
 public:
  static constexpr uint8_t moveToFlag = 0x01;
  static constexpr uint8_t fillStyle0Flag = 0x02;
  static constexpr uint8_t fillStyle1Flag = 0x04;
  static constexpr uint8_t lineStyleFlag = 0x08;
  static constexpr uint8_t newStylesFlag = 0x10;
  static constexpr uint8_t allFlags = 0x1F;

  // Without styles or a move; the bit counts are the owner's initial ones.
  explicit StyleChangeRecord(uint8_t flags = 0, SwfShape* owner = nullptr);
  // Copies move, styles, bit counts and flags and deep-copies the new style arrays; the
  // copy belongs to the given shape.
  StyleChangeRecord(const StyleChangeRecord& other, SwfShape* owner);
  StyleChangeRecord(const StyleChangeRecord&) = delete;
  StyleChangeRecord& operator=(const StyleChangeRecord&) = delete;

  int recordKind() const override { return styleChangeKind; }
  // Reads the fields its flags select (the shape has consumed the flags).
  uint32_t read(SwfReader& reader) override;
  // The new-styles flag is written only with an array to follow. A record left without
  // flags changes nothing and writes nothing: its six zero bits would end the shape.
  uint32_t write(SwfOutputBuffer& buffer) override;

  // Sets the move and the owner and takes the owner's initial bit counts; styles and new
  // arrays are cleared, the flags stay.
  void initMoveTo(int32_t dx, int32_t dy, SwfShape* owner);
  void setFlags(uint8_t value) { flags = value; }
  // Selector 0 sets fill style 0, any other fill style 1.
  void setFillStyle(uint16_t index, int selector);
  void setLineStyle(uint16_t index) { lineStyle = index; }
  // Flags from what the record holds: new arrays, non-zero styles, a non-zero move.
  void updateFlags();

  SwfShape* owner() const { return owner_; }
  void setOwner(SwfShape* shape) { owner_ = shape; }

  int32_t moveDx = 0;
  int32_t moveDy = 0;
  uint16_t fillStyle0 = 0;
  uint16_t fillStyle1 = 0;
  uint16_t lineStyle = 0;
  uint16_t fillBits = 0;
  uint16_t lineBits = 0;
  std::unique_ptr<FillStyleArray> newFillStyles;
  std::unique_ptr<LineStyleArray> newLineStyles;
  uint8_t flags = 0;

 private:
  void takeInitialBits();

  SwfShape* owner_ = nullptr;
};

}  // namespace quillora
