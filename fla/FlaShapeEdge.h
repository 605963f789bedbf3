#pragma once
#include <cstdint>

namespace quillora {

class FlaArchive;

// One record of a shape's outline: a move, style changes and one edge, each present when
// its flag bits are set. The anchor and control deltas are measured from the point where
// the edge starts (the current point, or the move point when the record moves); an edge
// with control bits is a quadratic curve, otherwise a straight line.
class FlaShapeEdge {
 public:
  // The flags, the styles when a style bit is set, then the low 16 bits of each value
  // whose flag is set.
  uint32_t write(FlaArchive& archive) const;

  static constexpr uint8_t kMoveY = 1;
  static constexpr uint8_t kMoveX = 2;
  static constexpr uint8_t kControlY = 4;
  static constexpr uint8_t kControlX = 8;
  static constexpr uint8_t kAnchorY = 16;
  static constexpr uint8_t kAnchorX = 32;
  static constexpr uint8_t kFillStyles = 64;
  static constexpr uint8_t kLineStyle = 128;

  // Each setter ORs in its flag bits.
  void moveTo(int32_t x, int32_t y);
  void lineTo(int32_t dx, int32_t dy);
  void setControl(int32_t dx, int32_t dy);
  // 1-based style indexes, 0 for none.
  void setLineStyle(uint16_t index);
  // which = 0 sets fill style 0, any other value fill style 1.
  void setFillStyle(uint16_t index, int which);

  uint8_t flags() const { return flags_; }
  bool isCurve() const { return (flags_ & (kControlX | kControlY)) != 0; }
  int32_t moveX() const { return moveX_; }
  int32_t moveY() const { return moveY_; }
  int32_t anchorDx() const { return anchorDx_; }
  int32_t anchorDy() const { return anchorDy_; }
  int32_t controlDx() const { return controlDx_; }
  int32_t controlDy() const { return controlDy_; }
  uint16_t fillStyle0() const { return fillStyle0_; }
  uint16_t fillStyle1() const { return fillStyle1_; }
  uint16_t lineStyle() const { return lineStyle_; }

 private:
  uint8_t flags_ = 0;
  int32_t moveX_ = 0;
  int32_t moveY_ = 0;
  int32_t anchorDx_ = 0;
  int32_t anchorDy_ = 0;
  int32_t controlDx_ = 0;
  int32_t controlDy_ = 0;
  uint16_t fillStyle0_ = 0;
  uint16_t fillStyle1_ = 0;
  uint16_t lineStyle_ = 0;
};

}  // namespace quillora
