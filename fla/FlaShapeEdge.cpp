#include "fla/FlaShapeEdge.h"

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
