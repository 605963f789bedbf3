// Turning 24-bit pixels and JPEG files into bitmap tags.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/image/JpegEncoder.h"
#include "support/TestSupport.h"
#include "swf/BitmapTagBuilder.h"
#include "swf/DefineBitsJPEG2Tag.h"
#include "swf/DefineBitsLosslessTag.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The output is limited to 1 MiB, ample for these small pictures. A longer result makes
// uncompress() fail, and like corrupt data it comes back empty.
std::vector<uint8_t> inflateAll(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out(1 << 20);
  uLongf length = static_cast<uLongf>(out.size());
  if (uncompress(out.data(), &length, data.data(), static_cast<uLong>(data.size())) != Z_OK) return {};
  out.resize(length);
  return out;
}

// Pixels given as "rrggbb" words.
std::vector<uint8_t> pixels(const std::string& words) {
  return bytesFromHex(words);
}

// The temporary stream closes the file at the end of its statement, so the returned path can be
// read at once.
PathString writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const fs::path path = scratchFolder() / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return PathString(path.string());
}

std::vector<uint8_t> encodedJpeg(int width, int height, const std::vector<uint8_t>& rgb) {
  // The encoder is local, so its data is copied out before it goes. Failure gives an empty vector,
  // which the callers check for.
  JpegEncoder encoder;
  if (!encoder.encode(width, height, 24, rgb)) return {};
  return {encoder.encodedData().begin(), encoder.encodedData().end()};
}

// One row of the lossless block table: the pixels, the depth and the uncompressed block
// the tag must carry.
struct BlockCase {
  const char* name;
  int width, height, bitsPerPixel;
  std::string pixels;
  uint8_t format;
  // Holds the number of colours less one, as the tag stores it: the two-colour palette row has 1.
  // Rows without a palette have 0.
  uint8_t tableSize;
  std::string block;
};

// In the 15-bit rows red takes the top five of 15 bits, then green, then blue. Pure red is 31 <<
// 10 = 7c00, pure green 03e0, and 808080 rounds to 16 in each channel, giving 4210. The 24-bit
// rows put a zero byte before each pixel. Rows are padded to a multiple of four bytes.
const BlockCase blockCases[] = {
    // Two bytes per pixel, high byte first; a width of 3 pads each row to 8 bytes.
    {"15-bit, odd width", 3, 2, 15, "ff0000 00ff00 0000ff  ffffff 000000 808080", 4, 0,
     "7c 00 03 e0 00 1f 00 00 7f ff 00 00 42 10 00 00"},
    {"15-bit, even width", 2, 1, 15, "ff0000 0000ff", 4, 0, "7c 00 00 1f"},
    {"24-bit", 2, 1, 24, "102030 405060", 5, 0, "00 10 20 30 00 40 50 60"},
    {"32-bit is taken as 24", 1, 1, 32, "abcdef", 5, 0, "00 ab cd ef"},
    // Two colours: the table (red, green, blue each), then one row of five indexes
    // padded to eight bytes. The palette lists the colours in the tree's order.
    {"8-bit palette", 5, 1, 8, "000000 ffffff ffffff 000000 ffffff", 3, 1,
     "00 00 00 ff ff ff 00 01 01 00 01 00 00 00"},
};

}  // namespace

TEST(BitmapTagBuilder, LosslessBlocksHoldThePixelsInTheirFormat) {
  for (const BlockCase& c : blockCases) {
    SCOPED_TRACE(c.name);
    BitmapTagBuilder builder;
    auto tag = builder.buildLossless(pixels(c.pixels), c.width, c.height, c.bitsPerPixel);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->tagCode(), TagCode::DefineBitsLossless);
    EXPECT_EQ(tag->getFormat(), c.format);
    EXPECT_EQ(tag->getWidth(), c.width);
    EXPECT_EQ(tag->getHeight(), c.height);
    EXPECT_EQ(tag->colorTableSize(), c.tableSize);
    EXPECT_EQ(tag->getId(), 0);  // the caller's to give
    // Comparing the inflated block keeps the expectation free of how zlib chose to compress it.
    EXPECT_EQ(hex(inflateAll(tag->data())), c.block);
    EXPECT_EQ(builder.width(), c.width);
    EXPECT_EQ(builder.height(), c.height);
    // The builder keeps a plain pointer to the tag it just returned; ownership is the caller's.
    EXPECT_EQ(builder.tag(), tag.get());
  }
}

// The value is rounded to the nearest of 31 steps, not cut off: 5 * 31 / 255 is 0.61 and gives 1,
// while 250 gives 30.4 and so 30. Shifting right by three would yield 0 and 31.
TEST(BitmapTagBuilder, ChannelsRoundToFiveBits) {
  const std::pair<uint8_t, uint8_t> cases[] = {{0, 0},    {4, 0},    {5, 1},   {128, 16},
                                               {250, 30}, {251, 31}, {255, 31}};
  for (const auto& [channel, five] : cases) EXPECT_EQ(toFiveBits(channel), five) << int(channel);
}

TEST(BitmapTagBuilder, UnusableInputGivesNothingAndKeepsTheLastBuild) {
  BitmapTagBuilder builder;
  const auto twoPixels = pixels("ff0000 00ff00");
  auto first = builder.buildLossless(twoPixels, 2, 1, 24);
  ASSERT_NE(first, nullptr);

  // Stored as functions so that each failure happens inside the loop, with the builder's state
  // checked straight after it. The input for the 70000 case has enough bytes, so its width alone
  // is the reason to refuse it.
  const std::function<std::unique_ptr<SwfCharacterTag>()> failing[] = {
      [&] { return builder.buildLossless(twoPixels, 2, 1, 16); },
      [&] { return builder.buildLossless(twoPixels, 2, 1, 0); },
      [&] { return builder.buildRgb32(twoPixels, 3, 1); },  // fewer pixels than the size says
      [&] { return builder.buildRgb15(twoPixels, 0, 1); },
      [&] { return builder.buildPalette8(twoPixels, 2, -1); },
      [&] { return builder.buildRgb32(std::vector<uint8_t>(3 * 70000), 70000, 1); },  // wider than 16 bits
      [&] {
        // These bytes end with the JPEG end marker, ff d9, but have no start marker.
        return builder.loadJpegFile(writeFile("plain.jpg", {1, 2, 3, 0xFF, 0xD9}), 1, 1);
      },
      [&] { return builder.loadJpegFile(PathString((scratchFolder() / "missing.jpg").string()), 1, 1); },
  };
  for (size_t i = 0; i < std::size(failing); ++i) {
    EXPECT_EQ(failing[i](), nullptr) << "case " << i;
    // A failed build must leave both the tag pointer and the size of the last good one, here 2 by
    // 1.
    EXPECT_EQ(builder.tag(), first.get());
    EXPECT_EQ(builder.width(), 2);
    EXPECT_EQ(builder.height(), 1);
  }

  // Release forgets the tag and resets the size but does not delete the tag, which the caller
  // owns.
  builder.release();
  EXPECT_EQ(builder.tag(), nullptr);
  EXPECT_EQ(builder.width(), 0);
  EXPECT_EQ(builder.height(), 0);
  EXPECT_NE(first, nullptr);  // still the caller's
}

TEST(BitmapTagBuilder, JpegFromPixelsIsACompleteStreamWithIdOne) {
  BitmapTagBuilder builder;
  std::vector<uint8_t> gradient;
  for (int i = 0; i < 16 * 8; ++i) {
    // With 128 pixels i * 2 reaches at most 254, so neither channel leaves the byte range.
    gradient.insert(gradient.end(), {static_cast<uint8_t>(i * 2), 0x80, static_cast<uint8_t>(255 - i * 2)});
  }
  auto tag = builder.buildJpegFromPixels(gradient, 16, 8, 75);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->tagCode(), TagCode::DefineBitsJPEG2);
  // JPEG tags come with id 1, unlike the lossless ones, which come with 0.
  EXPECT_EQ(tag->getId(), 1);
  const auto& jpeg = tag->jpegData();
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(hex({jpeg.begin(), jpeg.begin() + 2}), "ff d8");
  EXPECT_EQ(hex({jpeg.end() - 2, jpeg.end()}), "ff d9");
  EXPECT_EQ(builder.width(), 16);
  EXPECT_EQ(builder.height(), 8);

  // A zero width is refused before it can replace the last tag.
  EXPECT_EQ(builder.buildJpegFromPixels(gradient, 0, 8, 75), nullptr);
  EXPECT_EQ(builder.tag(), tag.get());
}

TEST(BitmapTagBuilder, JpegFileLosesItsMetadata) {
  const std::vector<uint8_t> jpeg = encodedJpeg(8, 8, std::vector<uint8_t>(8 * 8 * 3, 0x40));
  ASSERT_GT(jpeg.size(), 20u);
  // An Exif segment and a comment after the start marker, as cameras write them.
  const std::vector<uint8_t> exif = bytesFromHex("ff e1 00 0a 45 78 69 66 00 00 01 02");
  // The length 5 covers its own two bytes and the three of the text.
  const std::vector<uint8_t> comment = bytesFromHex("ff fe 00 05 61 62 63");
  // Both segments are spliced in right after the two-byte start marker, leaving the rest of the
  // stream as encoded.
  std::vector<uint8_t> file(jpeg.begin(), jpeg.begin() + 2);
  file.insert(file.end(), exif.begin(), exif.end());
  file.insert(file.end(), comment.begin(), comment.end());
  file.insert(file.end(), jpeg.begin() + 2, jpeg.end());

  BitmapTagBuilder builder;
  auto tag = builder.loadJpegFile(writeFile("camera.jpg", file), 8, 8);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->getId(), 1);
  const std::string data = hex(tag->jpegData());
  EXPECT_EQ(data.find("45 78 69 66"), std::string::npos);  // "Exif"
  // In entropy-coded data an ff byte is followed by 00 or a restart marker, so this pair can't
  // turn up there by chance.
  EXPECT_EQ(data.find("ff fe"), std::string::npos);
  EXPECT_EQ(data.substr(0, 6), "ff d8 ");
  EXPECT_EQ(builder.width(), 8);
  EXPECT_EQ(builder.height(), 8);
}

TEST(BitmapTagBuilder, JpegStreamInsideOtherBytesIsFound) {
  const std::vector<uint8_t> jpeg = encodedJpeg(4, 4, std::vector<uint8_t>(4 * 4 * 3, 0xC0));
  ASSERT_FALSE(jpeg.empty());
  // The stream starts at offset 4 and has two stray bytes behind it.
  std::vector<uint8_t> file = {'J', 'U', 'N', 'K'};
  file.insert(file.end(), jpeg.begin(), jpeg.end());
  file.insert(file.end(), {0x00, 0x01});

  BitmapTagBuilder builder;
  auto tag = builder.loadJpegFile(writeFile("wrapped.bin", file), 4, 4);
  ASSERT_NE(tag, nullptr);
  // Equality means that the bytes on both sides are cut off and that nothing in the encoder's own
  // output is stripped or rewritten.
  EXPECT_EQ(tag->jpegData(), jpeg);
}
