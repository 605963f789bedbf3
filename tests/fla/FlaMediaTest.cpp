/*
 * Writes small picture and sound files to a scratch folder, lets media items read them, and
 * compares the bytes they put into an archive. A JPEG whose size can be scanned is copied as it
 * is, other readable pictures are decoded and encoded again, and an unreadable file yields
 * nothing. After the picture data come 16 bytes of bounds, which the data size leaves out. Sound
 * items put out the samples of a wave file, and their entry ends with a description of them.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "FlaTestBytes.h"
#include "fla/CMediaBits.h"
#include "fla/CMediaSound.h"
#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"
#include "fla/FlaImageReader.h"
#include "foundation/image/JpegEncoder.h"
#include "support/TestSupport.h"

using namespace quillora;
using quillora::test::concat;
using quillora::test::flaBytes;
using quillora::test::hex;

namespace {

std::vector<uint8_t> mediaJpegOf(int width, int height) {
  // Rows are packed, three bytes per pixel without padding. The cast comes first so that the
  // product is computed in size_t rather than int.
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 3, 0x80);
  JpegEncoder encoder;
  encoder.setQuality(50);
  EXPECT_TRUE(encoder.encode(width, height, 24, rows));
  // Copies the bytes out, since the encoder is destroyed when the function returns.
  return {encoder.encodedData().begin(), encoder.encodedData().end()};
}

// A 2 x 1 PNG: one red pixel and one half-transparent blue one.
std::vector<uint8_t> tinyPng() {
  const uint8_t pixels[] = {0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x80};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer, libpng only reports the size needed. The second call writes the data and
  // updates size, and the vector is then cut to it.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr));
  std::vector<uint8_t> png(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels, 0, nullptr));
  png.resize(size);
  return png;
}

std::string writeFile(const std::filesystem::path& folder, const std::string& name,
                      const std::vector<uint8_t>& bytes) {
  const auto path = folder / name;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is handed on.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path.string();
}

std::vector<uint8_t> waveFile(uint16_t channels, uint32_t rate, uint16_t bits,
                              const std::vector<uint8_t>& samples) {
  auto le16 = [](uint32_t v) { return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8)}; };
  auto le32 = [](uint32_t v) {
    return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  };
  // Bytes per sample frame: two channels of 16 bits give 4. The 36 below is the 44-byte header
  // without its first 8 bytes, which the RIFF size does not count.
  const uint32_t block = channels * bits / 8;
  return concat({flaBytes("\"RIFF\""), le32(36 + samples.size()),
                 flaBytes("\"WAVE\" \"fmt \" 10 00 00 00 01 00"), le16(channels), le32(rate),
                 le32(rate * block), le16(block), le16(bits), flaBytes("\"data\""), le32(samples.size()),
                 samples});
}

}  // namespace

TEST(FlaMedia, JpegFileIsCopiedWithItsBoundsInTwips) {
  resetFlaCounters();
  const auto folder = test::scratchFolder();
  const std::vector<uint8_t> jpeg = mediaJpegOf(100, 50);
  CMediaBits bits(FlaFormat::V5);
  bits.setFilePath(writeFile(folder, "photo.jpg", jpeg));
  // The low quality must have no effect, because the file is copied and not encoded.
  bits.setQuality(10);
  FlaArchive archive;
  const uint32_t count = bits.writeData(archive);
  EXPECT_EQ(count, jpeg.size() + 16);
  // The bounds are four little-endian 32-bit numbers: 0, width, 0, height, at 20 twips per pixel.
  // 100 by 50 pixels gives 2000 and 1000, stored as D0 07 and E8 03.
  EXPECT_EQ(hex(archive.bytes()),
            hex(concat({jpeg, flaBytes("00 00 00 00 D0 07 00 00 00 00 00 00 E8 03 00 00")})));
  EXPECT_EQ(bits.dataSize(), static_cast<int32_t>(jpeg.size()));
}

TEST(FlaMedia, OtherPicturesAreReencodedAtFullQuality) {
  resetFlaCounters();
  const auto folder = test::scratchFolder();
  CMediaBits bits(FlaFormat::V7);
  bits.setFilePath(writeFile(folder, "tiny.png", tinyPng()));
  bits.setQuality(10);
  FlaArchive archive;
  bits.writeData(archive);
  const std::vector<uint8_t>& out = archive.bytes();
  // Guards the end() - 16 arithmetic below, which would be undefined on a shorter stream.
  ASSERT_GT(out.size(), 16u);
  EXPECT_EQ(bits.dataSize(), static_cast<int32_t>(out.size() - 16));
  EXPECT_EQ(hex({out.end() - 16, out.end()}),
            hex(flaBytes("00 00 00 00 28 00 00 00 00 00 00 00 14 00 00 00")));
  const std::vector<uint8_t> encoded(out.begin(), out.end() - 16);
  int width = 0, height = 0;
  ASSERT_TRUE(readJpegSize(encoded, width, height));
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 1);
  // The same pixels through the encoder at 100 give the same bytes.
  FlaImageReader reader;
  ASSERT_TRUE(reader.openBytes(tinyPng()));
  // Red stays red; half-transparent blue is laid over white.
  EXPECT_EQ(hex(reader.rgbRows()), hex(flaBytes("FF 00 00 7F 7F FF")));
  JpegEncoder encoder;
  encoder.setQuality(100);
  ASSERT_TRUE(encoder.encode(2, 1, 24, reader.rgbRows()));
  // Equal bytes show that the item encoded at 100 and ignored the quality of 10 set on it.
  EXPECT_EQ(hex(encoded), hex({encoder.encodedData().begin(), encoder.encodedData().end()}));
}

TEST(FlaMedia, JpegThatTheMarkerScanRejectsIsReencoded) {
  resetFlaCounters();
  const auto folder = test::scratchFolder();
  // A stray byte after the start marker: the scan gives up, the decoder reads past it.
  std::vector<uint8_t> jpeg = mediaJpegOf(8, 4);
  jpeg.insert(jpeg.begin() + 2, 0x00);
  CMediaBits bits(FlaFormat::V5);
  bits.setFilePath(writeFile(folder, "stray.jpg", jpeg));
  FlaArchive archive;
  bits.writeData(archive);
  const std::vector<uint8_t>& out = archive.bytes();
  ASSERT_GT(out.size(), 16u);
  // Shows that the damaged file was not simply copied. The size still comes out right: 8 by 4
  // pixels are 160 and 80 twips, A0 and 50.
  EXPECT_NE(hex(std::vector<uint8_t>(out.begin(), out.end() - 16)), hex(jpeg));
  EXPECT_EQ(hex({out.end() - 16, out.end()}),
            hex(flaBytes("00 00 00 00 A0 00 00 00 00 00 00 00 50 00 00 00")));
  EXPECT_EQ(bits.dataSize(), static_cast<int32_t>(out.size() - 16));
}

TEST(FlaMedia, UnreadableFilesGiveAnEmptyStreamAndNoDataSize) {
  resetFlaCounters();
  const auto folder = test::scratchFolder();
  const std::string cases[] = {
      (folder / "missing.png").string(),
      writeFile(folder, "garbage.bmp", flaBytes("42 4D 00 01 02 03")),
      writeFile(folder, "truncated.png", flaBytes("89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48")),
      writeFile(folder, "empty.jpg", {}),
  };
  for (const std::string& path : cases) {
    CMediaBits bits(FlaFormat::V5);
    // A leftover size is set beforehand, so the final 0 proves that a failed read clears it.
    bits.setDataSize(1234);
    bits.setFilePath(path);
    FlaArchive archive;
    EXPECT_EQ(bits.writeData(archive), 0u) << path;
    EXPECT_TRUE(archive.bytes().empty()) << path;
    EXPECT_EQ(bits.dataSize(), 0) << path;
  }
}

TEST(FlaMedia, JpegSizeScan) {
  struct Case {
    std::string bytes;
    bool found;
    int width, height;
  };
  // In a frame header the height precedes the width: 00 32 00 64 is 50 high and 100 wide. A
  // segment length counts its own two bytes, so 00 04 skips just AA BB, and a length of 1 is
  // impossible. The first row also shows that the header need not be complete, as long as the size
  // is there.
  const Case cases[] = {
      {"FF D8 FF C0 00 11 08 00 32 00 64 03", true, 100, 50},
      // An application segment skipped by its length, fill bytes before the marker.
      {"FF D8 FF E0 00 04 AA BB FF FF C2 00 11 08 01 00 02 00", true, 512, 256},
      {"FF D8 FF DA 00 04", false, 0, 0},
      {"FF D8 FF D9", false, 0, 0},
      {"FF D8 00 FF C0 00 11 08 00 32 00 64", false, 0, 0},  // junk before the marker
      {"FF D8 FF E0 00 01", false, 0, 0},                    // length too small
      {"FF D8 FF C0 00 11 08 00", false, 0, 0},              // truncated frame header
      {"FF D8 FF E0 FF FF", false, 0, 0},                    // length past the end
      {"89 50 4E 47", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0;
    EXPECT_EQ(readJpegSize(flaBytes(c.bytes), width, height), c.found) << c.bytes;
    // Width and height are checked only on success, so their values after a failed scan are left
    // open.
    if (c.found) {
      EXPECT_EQ(width, c.width) << c.bytes;
      EXPECT_EQ(height, c.height) << c.bytes;
    }
  }
}

TEST(FlaMedia, SoundStreamHoldsTheDataChunkAndTheEntryDescribesIt) {
  struct Case {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    uint8_t format;
    uint32_t frames;
  };
  const std::vector<uint8_t> samples = flaBytes("01 02 03 04 05 06 07 08");
  // The format byte combines 1 for stereo, 2 for 16 bits and a rate step times 4: 44100 Hz stereo
  // at 16 bits gives 12 + 2 + 1 = 0x0F. The frame count is the 8 sample bytes divided by the bytes
  // per frame, so 8 / 4 = 2.
  const Case cases[] = {
      {2, 44100, 16, 0x0F, 2},
      {1, 22050, 8, 0x08, 8},
      {1, 11025, 16, 0x06, 4},
      {2, 8000, 8, 0x01, 4},
  };
  // Must stay alive for the rest of the test, because the sound paths are relative to the working
  // folder.
  const test::WorkingFolder workingFolder(test::scratchFolder());
  for (const Case& c : cases) {
    CMediaSound sound;
    // The item's path is fixed relative to the working folder; write the file there.
    const std::string path = sound.path();
    {
      const std::vector<uint8_t> wave = waveFile(c.channels, c.rate, c.bits, samples);
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), wave.size());
    }
    FlaArchive data;
    sound.writeData(data);
    EXPECT_EQ(hex(data.bytes()), hex(samples));
    FlaArchive entry;
    entry.setSaveTime(0);
    sound.writeEntry(entry);
    // The frame count is a 32-bit little-endian number; one byte is enough for the small counts
    // used here.
    const std::vector<uint8_t> block = concat({flaBytes("00 00 00 01 00 00 00 07"),
                                               {c.format, 0, uint8_t(c.frames), 0, 0, 0},
                                               flaBytes("FF FF FF FF 00 00 00 00 7x00")});
    const auto& bytes = entry.bytes();
    ASSERT_GE(bytes.size(), block.size());
    // Only the end of the entry is compared, so what comes before the description may vary.
    EXPECT_EQ(hex({bytes.end() - block.size(), bytes.end()}), hex(block));
    // Removes the file so that a later sound item given the same path finds nothing there.
    std::remove(path.c_str());
  }
  // Without a file: an empty stream and an empty description.
  CMediaSound missing;
  FlaArchive data;
  EXPECT_EQ(missing.writeData(data), 0u);
}
