#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"

namespace quillora {

// MATRIX record. Scale and rotate-skew are 16.16 fixed point (see FixedPoint.h),
// translation is in twips. A group is written only when its flag is set; the record is
// bit-packed and does not end on a byte boundary by itself.
class SwfMatrix : public SwfRecord {
 public:
  SwfMatrix() = default;
  SwfMatrix(const SwfMatrix&) = default;
  SwfMatrix& operator=(const SwfMatrix&) = default;

  // Scale 1.0 without rotation or translation; the rotate-skew values are kept.
  void setIdentity();
  void setRotateSkew(int32_t value, bool second, bool rotate);
  void setRotateSkew0(int32_t value, bool rotate = true) { setRotateSkew(value, false, rotate); }
  void setRotateSkew1(int32_t value, bool rotate = true) { setRotateSkew(value, true, rotate); }

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  // Set directly by the tweening code.
  int32_t scaleX = 0;
  int32_t scaleY = 0;
  int32_t rotateSkew0 = 0;
  int32_t rotateSkew1 = 0;
  int32_t translateX = 0;
  int32_t translateY = 0;
  bool hasScale = false;
  bool hasRotate = false;
};

}  // namespace quillora
