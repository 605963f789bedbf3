/*
 * Checks the bit layout of SwfMatrix and the rounding of the fixed-point helpers. A table pairs
 * matrices built by small helpers with their expected hex bytes; each matrix is written, and the
 * same bytes are read back and compared field by field. The remaining tests cover the missing byte
 * padding after a matrix, what setIdentity() leaves in place, and rounding, saturation and the
 * channel conversion.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "SwfRecordTestSupport.h"
#include "swf/FixedPoint.h"
#include "swf/SwfMatrix.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// The setIdentity test lists its expected values in this order; the two flags become 0 or 1.
std::vector<int32_t> fields(const SwfMatrix& m) {
  return {m.scaleX,     m.scaleY,     m.rotateSkew0, m.rotateSkew1,
          m.translateX, m.translateY, m.hasScale,    m.hasRotate};
}

SwfMatrix identityMatrix() {
  SwfMatrix m;
  m.setIdentity();
  return m;
}

SwfMatrix translated(int32_t x, int32_t y) {
  SwfMatrix m;
  m.translateX = x;
  m.translateY = y;
  return m;
}

SwfMatrix everything() {
  SwfMatrix m;
  m.hasScale = true;
  m.scaleX = toFixed16(0.5);
  m.scaleY = toFixed16(-1.5);
  m.setRotateSkew0(1000, true);
  m.setRotateSkew1(-1, true);
  m.translateX = -200;
  m.translateY = 300;
  return m;
}

SwfMatrix hugeScale() {
  SwfMatrix m;
  m.hasScale = true;
  m.scaleX = INT32_MIN;
  return m;
}

SwfMatrix saturatedScale() {
  SwfMatrix m = hugeScale();
  // The smallest value of a signed 31-bit field. INT32_MIN would need 32 bits.
  m.scaleX = -(1 << 30);
  return m;
}

struct MatrixCase {
  const char* name;
  SwfMatrix matrix;
  const char* bytes;
  // Set only where reading gives another matrix than the one written; when empty, the test expects
  // matrix itself.
  std::optional<SwfMatrix> readBack;
};

const MatrixCase matrixCases[] = {
    // 1, 10010, two 18-bit 0x10000, 0, 00000: 48 bits.
    {"identityMatrix", identityMatrix(), "c9 00 00 40 00 00", {}},
    // Seven zero bits: no scale, no rotation, a translation count of 0.
    {"empty", SwfMatrix(), "00", {}},
    {"translation only", translated(20, -40), "0e 52 c0", {}},
    {"scale, rotation and translation", everything(), "c8 80 00 a0 00 6b 7d 1f fd 59 c2 58", {}},
    // A count field of 5 bits holds 31 at most: the value saturates to what 31 bits hold.
    {"beyond 31 bits", hugeScale(), "fe 00 00 00 00 00 00 00 00 00", saturatedScale()},
};

}  // namespace

TEST(SwfMatrix, WritesAndReadsTheTable) {
  for (const MatrixCase& c : matrixCases) {
    SCOPED_TRACE(c.name);
    SwfMatrix matrix = c.matrix;
    EXPECT_EQ(writtenHex(matrix), c.bytes);
    EXPECT_EQ(fields(readFromHex<SwfMatrix>(c.bytes)), fields(c.readBack.value_or(c.matrix)));
  }
}

TEST(SwfMatrix, DoesNotEndOnAByteBoundary) {
  SwfOutputBuffer buffer;
  SwfMatrix empty;
  empty.write(buffer);
  buffer.writeBits(1, 1);  // the eighth bit joins the matrix's byte
  EXPECT_EQ(hex(buffer.bytes()), "01");
}

TEST(SwfMatrix, SetIdentityKeepsRotateSkewValuesButDropsTheFlag) {
  SwfMatrix m = everything();
  m.setIdentity();
  EXPECT_EQ(fields(m), (std::vector<int32_t>{0x10000, 0x10000, 1000, -1, 0, 0, true, false}));
  // The value lands in rotateSkew1 and hasRotate stays false, so the 1000 in the other field
  // survives.
  m.setRotateSkew(7, true, false);
  EXPECT_EQ(m.rotateSkew1, 7);
  EXPECT_EQ(m.rotateSkew0, 1000);
  EXPECT_FALSE(m.hasRotate);
}

TEST(FixedPoint, RoundsHalfUpThenTruncatesTowardZero) {
  EXPECT_EQ(toFixed16(1.0), 0x10000);
  EXPECT_EQ(toFixed16(0.5), 0x8000);
  EXPECT_EQ(toFixed16(1.0 / 131072.0), 1);  // exactly half a unit rounds up
  EXPECT_EQ(toFixed16(-1.5), -98303);       // -98304 + 0.5 truncates toward zero
  EXPECT_EQ(toFixed16(1e12), INT32_MAX);    // beyond the range saturates
  EXPECT_EQ(toFixed8(0.5), 128);
  // 256 is 1.0 with 8 fraction bits, so a full channel scales by exactly one.
  EXPECT_EQ(channelToFixed8(255), 256);
  EXPECT_EQ(channelToFixed8(128), 129);
  EXPECT_EQ(channelToFixed8(0), 0);
}
