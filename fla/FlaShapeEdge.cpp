/*
 * Stores one outline record and writes it in compact form. Each setter fills its fields and raises
 * the matching flags, and write uses those flags to decide which values follow the flag byte, so a
 * coordinate that was never set takes no space.
 */
#include "fla/FlaShapeEdge.h"

#include <algorithm>

#include "fla/FlaArchive.h"

namespace quillora {

void FlaShapeEdge::moveTo(int32_t x, int32_t y) {
  moveX_ = x;
  moveY_ = y;
  flags_ |= kMoveX | kMoveY;
}

void FlaShapeEdge::lineTo(int32_t dx, int32_t dy) {
  anchorDx_ = dx;
  anchorDy_ = dy;
  flags_ |= kAnchorX | kAnchorY;
}

void FlaShapeEdge::setControl(int32_t dx, int32_t dy) {
  controlDx_ = dx;
  controlDy_ = dy;
  flags_ |= kControlX | kControlY;
}

void FlaShapeEdge::setLineStyle(uint16_t index) {
  lineStyle_ = index;
  flags_ |= kLineStyle;
}

void FlaShapeEdge::setFillStyle(uint16_t index, int which) {
  if (which == 0) {
    fillStyle0_ = index;
  } else {
    fillStyle1_ = index;
  }
  flags_ |= kFillStyles;
}

}  // namespace quillora

namespace quillora {

uint32_t FlaShapeEdge::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeByte(flags_);
  // Either style flag brings all three style bytes; an index that was not set goes out as 0.
  if (flags_ & (kFillStyles | kLineStyle)) {
    archive.writeByte(lineStyle_ & 0xFF);
    archive.writeByte(fillStyle0_ & 0xFF);
    archive.writeByte(fillStyle1_ & 0xFF);
  }
  // Negative deltas keep their two's complement low half: -40 is written as 0xFFD8.
  auto low16 = [&](int32_t value) { archive.writeUInt16(static_cast<uint32_t>(value) & 0xFFFF); };
  if (flags_ & kMoveX) low16(moveX_);
  if (flags_ & kMoveY) low16(moveY_);
  if (flags_ & kControlX) low16(controlDx_);
  if (flags_ & kControlY) low16(controlDy_);
  if (flags_ & kAnchorX) low16(anchorDx_);
  if (flags_ & kAnchorY) low16(anchorDy_);
  return archive.size() - start;
}

}  // namespace quillora
