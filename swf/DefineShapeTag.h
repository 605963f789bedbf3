#pragma once
#include <cstdint>
#include <memory>

#include "swf/FillStyle.h"
#include "swf/LineStyle.h"
#include "swf/ShapeWithStyle.h"
#include "swf/SwfRecord.h"
#include "swf/SwfRect.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineShape (code 2): a shape with its styles as a character, with its bounds in twips.
// DefineShape2 and DefineShape3 differ in the tag code only; DefineShape3's colours have
// alpha.
class DefineShapeTag : public SwfCharacterTag {
 public:
  DefineShapeTag() = default;

  uint16_t tagCode() const override { return TagCode::DefineShape; }
  uint32_t read(SwfReader& reader) override;
  // A missing bounds or shape is written empty, since neither field is optional. The
  // shape's colours take the form of the tag code.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // The id, and the bitmaps of the shape's bitmap fills.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  // Deletes bounds and shape.
  virtual void clear();
  // Copies of the other tag's bounds and shape, and its id.
  virtual void copyFrom(const DefineShapeTag& other);

  // Ready-made drawings for a freshly made tag (its id is the caller's). Each gives the tag
  // new bounds and a new shape holding the styles handed in (either may be null), one
  // style-change record and its edges. Twips, y growing downwards.
  // A line from (-(width >> 1), 0) by (width, height); bounds of +-width and +-height,
  // where a side that is not positive counts as 40.
  void makeLine(int32_t width, int32_t height, std::unique_ptr<FillStyle> fill,
                std::unique_ptr<LineStyle> line);
  // A rectangle with its top-left corner at (x, y), drawn clockwise on screen.
  void makeRectangle(int32_t x, int32_t y, int32_t width, int32_t height, std::unique_ptr<FillStyle> fill,
                     std::unique_ptr<LineStyle> line);
  // Four quadratic curves around the origin whose control points are the corners of the
  // bounding square, so slightly fuller than a true circle.
  void makeCircle(int32_t radius, std::unique_ptr<FillStyle> fill, std::unique_ptr<LineStyle> line);

  ShapeWithStyle* shape() const { return shape_.get(); }
  void setShape(std::unique_ptr<ShapeWithStyle> shape) { shape_ = std::move(shape); }
  SwfRect* bounds() const { return bounds_.get(); }
  void setBounds(std::unique_ptr<SwfRect> bounds) { bounds_ = std::move(bounds); }

  bool hasAlpha() const { return tagCode() == TagCode::DefineShape3; }

 private:
  // A new shape holding the styles and its opening record, which moves to (x, y) and
  // selects the given fill flags when there is a fill, the line when there is one.
  ShapeWithStyle& startDrawing(int32_t x, int32_t y, uint8_t fillFlags, std::unique_ptr<FillStyle> fill,
                               std::unique_ptr<LineStyle> line);

  std::unique_ptr<ShapeWithStyle> shape_;
  std::unique_ptr<SwfRect> bounds_;
};

}  // namespace quillora
