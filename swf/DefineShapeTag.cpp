#include "swf/DefineShapeTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void DefineShapeTag::clear() {
  bounds_.reset();
  shape_.reset();
}

void DefineShapeTag::copyFrom(const DefineShapeTag& other) {
  if (this == &other) return;
  bounds_ = other.bounds_ ? std::make_unique<SwfRect>(*other.bounds_) : nullptr;
  setId(other.getId());
  shape_ = other.shape_ ? std::make_unique<ShapeWithStyle>(*other.shape_) : nullptr;
}

void DefineShapeTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
  SwfCharacterTag::shiftIds(characterOffset, depthOffset, frameOffset);
  if (shape_) shape_->shiftBitmapIds(characterOffset);
}

uint32_t DefineShapeTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer body(buffer.version());
  body.writeU16(getId());
  if (bounds_) {
    bounds_->write(body);
  } else {
    SwfRect().write(body);
  }
  if (shape_) {
    // The tag code decides whether colours have alpha, whatever the styles were made with.
    shape_->setWithAlpha(hasAlpha());
    shape_->write(body);
  } else {
    ShapeWithStyle(hasAlpha()).write(body);
  }
  body.flushBits();
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, body.size(), false);
  buffer.append(body);
  return buffer.size() - before;
}

uint32_t DefineShapeTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  setId(reader.readU16());
  bounds_ = std::make_unique<SwfRect>();
  bounds_->read(reader);
  shape_ = std::make_unique<ShapeWithStyle>(hasAlpha());
  shape_->read(reader);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
