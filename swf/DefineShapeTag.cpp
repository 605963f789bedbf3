/*
 * Stores a shape character as bounds plus a styled shape, moves it to and from tag bytes, and
 * builds simple drawings. The three make methods share one path: set the bounds, let startDrawing
 * install a new shape with its styles and opening record, then append edges and an end record.
 * Edges are relative to the pen position, so their order matters. The subclasses reuse this code,
 * and their tag code reaches it through hasAlpha.
 */
#include "swf/DefineShapeTag.h"

#include "swf/CurvedEdgeRecord.h"
#include "swf/EndShapeRecord.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void DefineShapeTag::clear() {
  bounds_.reset();
  shape_.reset();
}

// A part the other tag lacks becomes null here too, so nothing of the earlier drawing survives.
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
  // The tag header needs the body's length, so the body is completed in a buffer of its own first.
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
  // Completes a partly filled last byte before the size is taken for the header.
  body.flushBits();
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, body.size(), false);
  buffer.append(body);
  // Counts the header as well as the body, whereas read counts from the id onwards.
  return buffer.size() - before;
}

uint32_t DefineShapeTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  setId(reader.readU16());
  bounds_ = std::make_unique<SwfRect>();
  bounds_->read(reader);
  // The alpha setting has to be in place before the shape reads its styles, as it comes from the
  // tag code and not from the shape's bytes.
  shape_ = std::make_unique<ShapeWithStyle>(hasAlpha());
  shape_->read(reader);
  return static_cast<uint32_t>(reader.position() - start);
}

ShapeWithStyle& DefineShapeTag::startDrawing(int32_t x, int32_t y, uint8_t fillFlags,
                                             std::unique_ptr<FillStyle> fill,
                                             std::unique_ptr<LineStyle> line) {
  // The flags name the parts the opening record selects. Without a fill or a line the matching
  // flag stays off, even though the style indexes below are set to 1 regardless.
  uint8_t flags = StyleChangeRecord::moveToFlag;
  if (fill) flags |= fillFlags;
  if (line) flags |= StyleChangeRecord::lineStyleFlag;

  // Made without alpha whatever the tag is; write sets the form that fits the tag code.
  auto shape = std::make_unique<ShapeWithStyle>(false);
  if (fill) {
    auto fills = std::make_unique<FillStyleArray>(false);
    fills->addFillStyle(std::move(fill));
    shape->setFillStyles(std::move(fills));
  }
  if (line) {
    auto lines = std::make_unique<LineStyleArray>(false);
    lines->addLineStyle(std::move(line));
    shape->setLineStyles(std::move(lines));
    // Recomputed from the count when written.
    shape->setNumLineBits(SwfShape::maxIndexBits);
  }

  // The record is handed the shape's address. Moving the owning pointer into shape_ afterwards
  // does not change that address.
  auto start = std::make_unique<StyleChangeRecord>(flags, shape.get());
  start->initMoveTo(x, y, shape.get());
  // Style indexes count from 1, so 1 selects the single style added above.
  start->fillStyle0 = 1;
  start->fillStyle1 = 1;
  start->lineStyle = 1;
  shape->addRecord(std::move(start));
  // Deletes any earlier shape, so pointers obtained from shape() before this call no longer hold.
  shape_ = std::move(shape);
  return *shape_;
}

void DefineShapeTag::makeLine(int32_t width, int32_t height, std::unique_ptr<FillStyle> fill,
                              std::unique_ptr<LineStyle> line) {
  const int32_t w = width > 0 ? width : 40;
  const int32_t h = height > 0 ? height : 40;
  // For width 100 and height 0 the bounds run from -100 to 100 across and from -40 to 40 down,
  // while the line itself goes from (-50, 0) to (50, 0).
  bounds_ = std::make_unique<SwfRect>(-w, -h, w, h);
  // The shift halves towards minus infinity, so an odd negative width moves one twip further.
  ShapeWithStyle& shape =
      startDrawing(-(width >> 1), 0, StyleChangeRecord::fillStyle0Flag | StyleChangeRecord::fillStyle1Flag,
                   std::move(fill), std::move(line));
  // Vertical and horizontal lines have record forms of their own; the general form serves when
  // both deltas are non-zero.
  if (width == 0) {
    shape.addRecord(std::make_unique<StraightEdgeRecord>(0, height, StraightEdgeRecord::verticalLine));
  } else if (height == 0) {
    shape.addRecord(std::make_unique<StraightEdgeRecord>(width, 0, StraightEdgeRecord::horizontalLine));
  } else {
    shape.addRecord(std::make_unique<StraightEdgeRecord>(width, height, StraightEdgeRecord::generalLine));
  }
  shape.addRecord(std::make_unique<EndShapeRecord>());
}

void DefineShapeTag::makeRectangle(int32_t x, int32_t y, int32_t width, int32_t height,
                                   std::unique_ptr<FillStyle> fill, std::unique_ptr<LineStyle> line) {
  bounds_ = std::make_unique<SwfRect>(x, y, x + width, y + height);
  ShapeWithStyle& shape =
      startDrawing(x, y, StyleChangeRecord::fillStyle1Flag, std::move(fill), std::move(line));
  // Clockwise on screen, so the inside lies on the right of every edge: fill style 1.
  shape.addRecord(std::make_unique<StraightEdgeRecord>(width, 0, StraightEdgeRecord::horizontalLine));
  // The four deltas add up to zero, so the outline closes where it began. For (10, 20, 100, 50)
  // the pen visits (110, 20), (110, 70), (10, 70) and (10, 20).
  shape.addRecord(std::make_unique<StraightEdgeRecord>(0, height, StraightEdgeRecord::verticalLine));
  shape.addRecord(std::make_unique<StraightEdgeRecord>(-width, 0, StraightEdgeRecord::horizontalLine));
  shape.addRecord(std::make_unique<StraightEdgeRecord>(0, -height, StraightEdgeRecord::verticalLine));
  shape.addRecord(std::make_unique<EndShapeRecord>());
}

void DefineShapeTag::makeCircle(int32_t radius, std::unique_ptr<FillStyle> fill,
                                std::unique_ptr<LineStyle> line) {
  const int32_t r = radius;
  bounds_ = std::make_unique<SwfRect>(-r, -r, r, r);
  ShapeWithStyle& shape =
      startDrawing(0, r, StyleChangeRecord::fillStyle1Flag, std::move(fill), std::move(line));
  // Bottom, left, top, right and back to the bottom: clockwise on screen.
  shape.addRecord(std::make_unique<CurvedEdgeRecord>(-r, 0, 0, -r));
  // Each record holds the control point relative to the pen, then the end point relative to the
  // control point. With radius 100 the first curve leaves (0, 100), bends towards (-100, 100) and
  // ends at (-100, 0). Its midpoint is (-75, 75), about 106 from the centre.
  shape.addRecord(std::make_unique<CurvedEdgeRecord>(0, -r, r, 0));
  shape.addRecord(std::make_unique<CurvedEdgeRecord>(r, 0, 0, r));
  shape.addRecord(std::make_unique<CurvedEdgeRecord>(0, r, -r, 0));
  shape.addRecord(std::make_unique<EndShapeRecord>());
}

}  // namespace quillora
