/*
 * Checks that colour records keep their channels in red, green, blue, alpha order when written and
 * read, and that copying a colour into an SwfRgba leaves the target's alpha alone.
 */
#include <gtest/gtest.h>

#include "SwfRecordTestSupport.h"
#include "swf/SwfRgb.h"
#include "swf/SwfRgba.h"

using namespace quillora;
using namespace quillora::test;

TEST(SwfRgb, WritesAndReadsChannelsInOrder) {
  SwfRgb rgb(0x11, 0x22, 0x33);
  EXPECT_EQ(writtenHex(rgb), "11 22 33");
  const SwfRgb read = readFromHex<SwfRgb>("11 22 33");
  EXPECT_EQ((std::vector<int>{read.red, read.green, read.blue}), (std::vector<int>{0x11, 0x22, 0x33}));

  SwfRgba rgba(0x11, 0x22, 0x33, 0x44);
  EXPECT_EQ(writtenHex(rgba), "11 22 33 44");
  const SwfRgba readA = readFromHex<SwfRgba>("11 22 33 44");
  EXPECT_EQ((std::vector<int>{readA.red, readA.green, readA.blue, readA.alpha}),
            (std::vector<int>{0x11, 0x22, 0x33, 0x44}));
}

TEST(SwfRgba, CopyFromTakesTheColourAndKeepsItsAlpha) {
  SwfRgba rgba(1, 2, 3, 0x80);
  rgba.copyFrom(SwfRgb(0xA0, 0xB0, 0xC0));
  EXPECT_EQ((std::vector<int>{rgba.red, rgba.green, rgba.blue, rgba.alpha}),
            (std::vector<int>{0xA0, 0xB0, 0xC0, 0x80}));
  // The source's own alpha, FF, is ignored too, so the overload for SwfRgba must not act as a
  // plain assignment.
  rgba.copyFrom(SwfRgba(4, 5, 6, 0xFF));
  EXPECT_EQ(rgba.alpha, 0x80);
}
