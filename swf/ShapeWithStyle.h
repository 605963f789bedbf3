#pragma once
#include <cstdint>
#include <memory>

#include "swf/FillStyleArray.h"
#include "swf/LineStyleArray.h"
#include "swf/SwfShape.h"

namespace quillora {

// SHAPEWITHSTYLE: the style arrays of a DefineShape tag, then the shape. The index bit
// counts are derived from the style counts when written.
class ShapeWithStyle : public SwfShape {
 public:
  explicit ShapeWithStyle(bool withAlpha = false) { this->withAlpha = withAlpha; }
  // Deep copy of both style arrays and every record.
  ShapeWithStyle(const ShapeWithStyle& other);

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  // Also deletes the style arrays.
  void clear() override;

  void setNumFillBits(uint8_t bits) { initialFillBits = currentFillBits = bits; }
  void setNumLineBits(uint8_t bits) { initialLineBits = currentLineBits = bits; }
  // Stores the array; with one given both fill bit counts become 15 until written.
  void setFillStyles(std::unique_ptr<FillStyleArray> styles);
  void setLineStyles(std::unique_ptr<LineStyleArray> styles) { lineStyles_ = std::move(styles); }
  FillStyleArray* fillStyles() const { return fillStyles_.get(); }
  LineStyleArray* lineStyles() const { return lineStyles_.get(); }

  // Gives the shape, its arrays and those of its style-change records the colour form
  // of the tag that writes them.
  void setWithAlpha(bool on);
  // Renumbers the bitmap fills of the shape's arrays and of its style-change records.
  void shiftBitmapIds(int32_t characterOffset);

 private:
  std::unique_ptr<FillStyleArray> fillStyles_;
  std::unique_ptr<LineStyleArray> lineStyles_;
};

}  // namespace quillora
