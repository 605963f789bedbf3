/*
 * Feeds small pixel buffers, written as hex, to resampleImage and compares the bytes that come
 * back. One table fixes exact filter results, a second lists requests that must return an empty
 * buffer, and the last test sends one colour through several mixes of shrinking and enlarging.
 * Rows are packed with no padding between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/image/Resampler.h"
#include "support/TestSupport.h"

using namespace quillora;
using quillora::test::bytesFromHex;
using quillora::test::hex;

// The expected bytes follow from centring destination pixel i on source position i * source /
// destination and dividing by the sum of the weights inside the image. Halving 0, 255, 0, 255
// gives pixel 0 the weights 1 and 0.5, so 127.5 / 1.5 = 85 (hex 55). Pixel 1 gets 0.5, 1, 0.5, so
// 255 / 2 rounds up to 128 (hex 80).
TEST(Resampler, ScalesWithATriangleFilter) {
  const struct {
    const char* name;
    const char* pixels;
    ImageSize source;
    ImageSize destination;
    int bits;
    const char* expected;
  } cases[] = {
      {"halving a row", "00 00 00 ff ff ff 00 00 00 ff ff ff", {4, 1}, {2, 1}, 24, "55 55 55 80 80 80"},
      {"doubling a one-pixel row", "01 02 03", {1, 1}, {2, 1}, 24, "01 02 03 01 02 03"},
      {"widening interpolates from the left",
       "00 00 00 64 64 64",
       {2, 1},
       {4, 1},
       24,
       "00 00 00 32 32 32 64 64 64 64 64 64"},
      {"all four bytes at 32 bits", "00 10 20 30 ff 10 20 90", {2, 1}, {1, 1}, 32, "55 10 20 50"},
      {"halving a column", "00 00 00 ff ff ff 00 00 00 ff ff ff", {1, 4}, {1, 2}, 24, "55 55 55 80 80 80"},
      {"both directions", "00 00 00 ff ff ff 00 00 00 ff ff ff", {2, 2}, {1, 1}, 24, "55 55 55"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex(resampleImage(bytesFromHex(c.pixels), c.source, c.destination, c.bits)), c.expected)
        << c.name;
  }
}

TEST(Resampler, GivesNothingWhenThereIsNothingToDoOrTheInputIsWrong) {
  // Holds 64 bytes, enough for 4 x 4 at 32 bits; at 24 bits 48 are needed, so 47 is one short.
  const std::vector<uint8_t> pixels(4 * 4 * 4, 7);
  const struct {
    const char* name;
    size_t bytes;
    ImageSize source;
    ImageSize destination;
    int bits;
  } cases[] = {
      {"same size", 48, {4, 4}, {4, 4}, 24},        {"16 bits", 64, {4, 4}, {2, 2}, 16},
      {"too few pixels", 47, {4, 4}, {2, 2}, 24},   {"empty destination", 48, {4, 4}, {0, 2}, 24},
      {"negative source", 48, {-4, 4}, {2, 2}, 24}, {"beyond the side limit", 48, {4, 4}, {20000, 2}, 24},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(
        resampleImage(std::span<const uint8_t>(pixels).first(c.bytes), c.source, c.destination, c.bits)
            .empty())
        << c.name;
  }
}

TEST(Resampler, KeepsAFlatColourFlat) {
  const struct { ImageSize destination; } cases[] = {{{7, 3}}, {{1, 1}}, {{40, 25}}, {{13, 1}}};
  const std::vector<uint8_t> pixels(11 * 5 * 3, 0x9c);
  for (const auto& c : cases) {
    const auto out = resampleImage(pixels, {11, 5}, c.destination, 24);
    ASSERT_EQ(out.size(), static_cast<size_t>(c.destination.width * c.destination.height * 3));
    for (uint8_t byte : out) ASSERT_EQ(byte, 0x9c);
  }
}
