/*
 * Checks a rectangle's bit-packed form against fixed bytes in both directions. Table rows go
 * through write and then read, and the counts both return must equal the bytes used. Two more
 * tests cover a rectangle that starts in mid-byte and the pixel conversion in set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "SwfRecordTestSupport.h"
#include "swf/SwfRect.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Listed in the order the bits are written; the constructor and set take xmin, ymin, xmax, ymax
// instead.
std::vector<int32_t> fields(const SwfRect& r) {
  return {r.xmin, r.xmax, r.ymin, r.ymax};
}

struct RectCase {
  const char* name;
  SwfRect rect;
  const char* bytes;
  // What reading the bytes gives when it differs from the written rectangle.
  std::optional<SwfRect> readBack;
};

// Five bits give the width shared by four signed fields: 11000 needs 14 bits and a sign, so 78
// opens with 01111, and 5 + 4 * 15 = 65 bits fill 9 bytes.
const RectCase rectCases[] = {
    {"stage 550x400", SwfRect(0, 0, 11000, 8000), "78 00 05 5f 00 00 0f a0 00", {}},
    {"empty", SwfRect(0, 0, 0, 0), "08 00", {}},
    {"negative", SwfRect(-20, -40, 20, 40), "3e c2 96 14 00", {}},
    // 5 bits hold a count of at most 31: wider values saturate instead of wrapping.
    {"beyond 31 bits", SwfRect(0, INT32_MIN, INT32_MAX, 0),
     "f8 00 00 00 07 ff ff ff f0 00 00 00 00 00 00 00 00", SwfRect(0, -(1 << 30), (1 << 30) - 1, 0)},
};

}  // namespace

TEST(SwfRect, WritesAndReadsTheTable) {
  for (const RectCase& c : rectCases) {
    SCOPED_TRACE(c.name);
    SwfRect rect = c.rect;
    SwfOutputBuffer buffer;
    const uint32_t written = rect.write(buffer);
    EXPECT_EQ(hex(buffer.bytes()), c.bytes);
    EXPECT_EQ(written, buffer.size());

    SwfReader reader;
    loadReader(reader, bytesFromHex(c.bytes));
    SwfRect read;
    EXPECT_EQ(read.read(reader), bytesFromHex(c.bytes).size());
    EXPECT_EQ(fields(read), fields(c.readBack.value_or(c.rect)));
  }
}

TEST(SwfRect, AlwaysEndsOnAByteBoundary) {
  SwfOutputBuffer buffer;
  buffer.writeBits(1, 1);
  SwfRect rect(0, 0, 0, 0);
  EXPECT_EQ(rect.write(buffer), 2u);  // the pending bit's byte, then 5 + 4 bits padded
  buffer.writeBits(1, 1);
  // 84 holds the pending 1, the width 00001 and two field bits, so nothing is aligned before the
  // rectangle, only after it.
  EXPECT_EQ(hex(buffer.bytes()), "84 00 80");
}

TEST(SwfRect, SetConvertsPixelsAndSaturatesHugeOnes) {
  SwfRect rect;
  rect.set(1, 2, 550, 400, true);
  EXPECT_EQ(fields(rect), (std::vector<int32_t>{20, 11000, 40, 8000}));
  rect.set(1, 2, 550, 400, false);
  EXPECT_EQ(fields(rect), (std::vector<int32_t>{1, 550, 2, 400}));
  // Times 20, both would leave the int32 range.
  rect.set(INT32_MIN, 0, INT32_MAX, 0, true);
  EXPECT_EQ(fields(rect), (std::vector<int32_t>{INT32_MIN, INT32_MAX, 0, 0}));
}
