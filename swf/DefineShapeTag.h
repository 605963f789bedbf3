#pragma once
#include <cstdint>
#include <memory>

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

  ShapeWithStyle* shape() const { return shape_.get(); }
  void setShape(std::unique_ptr<ShapeWithStyle> shape) { shape_ = std::move(shape); }
  SwfRect* bounds() const { return bounds_.get(); }
  void setBounds(std::unique_ptr<SwfRect> bounds) { bounds_ = std::move(bounds); }

  bool hasAlpha() const { return tagCode() == TagCode::DefineShape3; }

 private:
  std::unique_ptr<ShapeWithStyle> shape_;
  std::unique_ptr<SwfRect> bounds_;
};

}  // namespace quillora
