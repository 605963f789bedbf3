/*
 * Checks the JPEG encoder against libjpeg itself: its output must equal encodeJpegReference byte
 * for byte and decode through decodeJpeg to the expected picture. A test sets the quality, calls
 * encode with packed RGB rows, then reads the result through encodedData and encodedLength, while
 * size gives the room in the buffer rather than the length of the output. Quality belongs to each
 * encoder, but the last one used is read from the class without an object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ImageFixtures.h"
#include "foundation/image/JpegEncoder.h"

using namespace quillora;

TEST(JpegEncoder, ClampsTheQualityAndRemembersTheLastOne) {
  const struct {
    int requested;
    int stored;
  } cases[] = {{120, 100}, {-5, 0}, {0, 0}, {100, 100}, {55, 55}};
  for (const auto& c : cases) {
    JpegEncoder encoder;
    // Each case makes a new encoder, so this also shows that the default of 80 does not follow the
    // quality left by the case before.
    EXPECT_EQ(encoder.quality(), 80);
    encoder.setQuality(c.requested);
    EXPECT_EQ(encoder.quality(), c.stored) << c.requested;
    // No picture has been encoded: setting the quality is enough to record it, and the clamped
    // value is stored, 100 for a request of 120.
    EXPECT_EQ(JpegEncoder::lastUsedQuality(), c.stored) << c.requested;
  }
}

TEST(JpegEncoder, EncodesAOnePixelPictureThatLibjpegDecodes) {
  JpegEncoder encoder;
  const std::vector<uint8_t> white = {255, 255, 255};
  ASSERT_TRUE(encoder.encode(1, 1, 24, white));
  const auto jpeg = encoder.encodedData();
  EXPECT_EQ(encoder.size(), 1027u);  // 1 x 1 x 3 + 1024
  EXPECT_LT(encoder.encodedLength(), encoder.size());
  ASSERT_GE(jpeg.size(), 4u);
  // A JPEG stream opens with the marker ff d8 and closes with ff d9.
  EXPECT_EQ(jpeg[0], 0xff);
  EXPECT_EQ(jpeg[1], 0xd8);
  EXPECT_EQ(jpeg[jpeg.size() - 2], 0xff);
  EXPECT_EQ(jpeg[jpeg.size() - 1], 0xd9);

  test::DecodedJpeg decoded;
  ASSERT_TRUE(test::decodeJpeg(jpeg, decoded));
  EXPECT_EQ(decoded.width, 1);
  EXPECT_EQ(decoded.height, 1);
  ASSERT_EQ(decoded.pixels.size(), 3u);
  // Not exactly 255, since the coding is lossy.
  for (uint8_t channel : decoded.pixels) EXPECT_GE(channel, 250);
}

// A one-pixel column of colour noise at the best quality codes to more than its raw
// size plus the spare 1024 bytes: the buffer must grow and keep what was written before,
// giving exactly what libjpeg's own memory destination gives.
TEST(JpegEncoder, GrowsItsBufferWhenTheOutputIsLargerThanTheInput) {
  const int width = 1;
  const int height = 4096;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 3);
  // A fixed seed gives the same noise on every run. The unsigned multiplication wraps by design,
  // and the byte is taken from bit 16 upwards because the low bits of such a generator repeat
  // quickly.
  uint32_t seed = 12345;
  for (uint8_t& byte : rows) {
    seed = seed * 1103515245 + 12345;
    byte = static_cast<uint8_t>(seed >> 16);
  }
  JpegEncoder encoder;
  encoder.setQuality(100);
  ASSERT_TRUE(encoder.encode(width, height, 24, rows));
  // The rows take 4096 * 3 = 12288 bytes, so the first buffer holds 13312 and the output must
  // exceed that.
  EXPECT_GT(encoder.encodedLength(), rows.size() + 1024);  // beyond the first buffer
  EXPECT_GE(encoder.size(), encoder.encodedLength());
  const auto reference = test::encodeJpegReference(rows, width, height, 100);
  ASSERT_FALSE(reference.empty());
  // Comparing bytes catches a piece lost or doubled when the buffer grows, which a tolerant
  // decoder might let through.
  EXPECT_TRUE(std::ranges::equal(encoder.encodedData(), reference));
  test::DecodedJpeg decoded;
  ASSERT_TRUE(test::decodeJpeg(encoder.encodedData(), decoded));
  EXPECT_EQ(decoded.height, height);
}

// At ordinary sizes the output is libjpeg's, byte for byte, at any quality.
TEST(JpegEncoder, MatchesLibjpegsOwnMemoryDestination) {
  // The largest values are 39 * 6 = 234 and 23 * 10 = 230, so the casts do not wrap. Neither side
  // is a multiple of 16, so partly filled blocks at the edges are covered when colour is
  // subsampled.
  std::vector<uint8_t> rows;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x)
      rows.insert(rows.end(), {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 10), 77});
  for (int quality : {0, 1, 50, 80, 100}) {
    JpegEncoder encoder;
    encoder.setQuality(quality);
    ASSERT_TRUE(encoder.encode(40, 24, 24, rows));
    EXPECT_TRUE(std::ranges::equal(encoder.encodedData(), test::encodeJpegReference(rows, 40, 24, quality)))
        << quality;
  }
}

TEST(JpegEncoder, KeepsRowsInOrderAndColoursInPlace) {
  // Top half red, bottom half blue, 16 x 16 so that the blocks do not mix the halves.
  const int size = 16;
  std::vector<uint8_t> rows;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool top = y < size / 2;
      rows.insert(rows.end(), {static_cast<uint8_t>(top ? 255 : 0), 0, static_cast<uint8_t>(top ? 0 : 255)});
    }
  }
  JpegEncoder encoder;
  encoder.setQuality(90);
  ASSERT_TRUE(encoder.encode(size, size, 24, rows));
  test::DecodedJpeg decoded;
  ASSERT_TRUE(test::decodeJpeg(encoder.encodedData(), decoded));
  ASSERT_EQ(decoded.width, size);
  const uint8_t* topLeft = decoded.pixels.data();
  // The last pixel starts three bytes before the end.
  const uint8_t* bottomRight = decoded.pixels.data() + decoded.pixels.size() - 3;
  // Wide limits allow for coding loss, yet swapped red and blue or rows written bottom up would
  // fail them.
  EXPECT_GT(topLeft[0], 200);
  EXPECT_LT(topLeft[2], 60);
  EXPECT_LT(bottomRight[0], 60);
  EXPECT_GT(bottomRight[2], 200);
}

TEST(JpegEncoder, RefusesSizesItCannotOrShouldNotEncode) {
  // Exactly the 2 * 2 * 3 bytes of the good picture encoded first in each case; a 4 by 2 picture
  // would need 24.
  const std::vector<uint8_t> twelve(12, 0);
  const struct {
    const char* name;
    int width;
    int height;
    size_t bytes;
  } cases[] = {
      {"zero width", 0, 4, 12},
      {"negative height", 2, -2, 12},
      {"fewer rows than the size says", 4, 2, 12},
      {"beyond the side limit", 20000, 1, 12},
  };
  for (const auto& c : cases) {
    JpegEncoder encoder;
    // A successful encode first leaves data behind, so the checks below can tell whether a refusal
    // clears it.
    ASSERT_TRUE(encoder.encode(2, 2, 24, twelve));
    EXPECT_FALSE(encoder.encode(c.width, c.height, 24, std::span<const uint8_t>(twelve).first(c.bytes)))
        << c.name;
    EXPECT_EQ(encoder.encodedLength(), 0u) << c.name;  // nothing of the earlier picture remains
    EXPECT_TRUE(encoder.encodedData().empty()) << c.name;
  }
}
