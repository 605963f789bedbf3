/*
 * Turns raw pixels or a JPEG file into a bitmap tag that the caller owns, while the builder
 * remembers the size and a plain pointer to the last tag built. Lossless input goes through
 * buildLossless to one of three packers, which check the input and lay out an uncompressed block;
 * finishLossless then compresses it and fills in the tag. Every failure returns null before
 * remember is reached, so the earlier size and pointer stay in place.
 */
#include "swf/BitmapTagBuilder.h"

#include <algorithm>
#include <vector>

#include "foundation/image/ColorQuantizer.h"
#include "foundation/image/ImageBuffer.h"
#include "foundation/image/JpegEncoder.h"
#include "foundation/image/JpegSectionList.h"
#include "foundation/image/JpegStream.h"
#include "foundation/util/FileContents.h"
#include "swf/DefineBitsJPEG2Tag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/SwfCompression.h"

namespace quillora {

namespace {

// The lossless tags store each side in 16 bits; the pixels must be all there.
bool losslessInputUsable(std::span<const uint8_t> pixels, int width, int height,
                         uint64_t blockBytesPerPixel) {
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return false;
  // The budget is judged by the bytes per pixel of the block to be built, which differ by format,
  // and not by those of the input.
  if (!imageSizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height), blockBytesPerPixel))
    return false;
  // Input has three bytes a pixel with no row padding, whatever the output depth: 5 x 2 pixels
  // need 30 bytes. Extra bytes are ignored.
  return pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
}

}  // namespace

uint8_t toFiveBits(uint8_t channel) {
  // Rounds to the nearest of 32 levels instead of cutting off low bits: 128 gives 15.56, stored as
  // 16, and 255 gives exactly 31.
  const int value = static_cast<int>(channel * 31 / 255.0 + 0.5);
  return static_cast<uint8_t>(std::min(value, 31));
}

// The pointer does not own the tag and is not cleared when the caller destroys it; release is what
// makes the builder forget it.
void BitmapTagBuilder::remember(int width, int height, SwfCharacterTag* tag) {
  width_ = width;
  height_ = height;
  tag_ = tag;
}

void BitmapTagBuilder::release() {
  remember(0, 0, nullptr);
}

std::unique_ptr<DefineBitsJPEG2Tag> BitmapTagBuilder::buildJpegFromPixels(std::span<const uint8_t> pixels,
                                                                          int width, int height,
                                                                          int quality) {
  JpegEncoder encoder;
  encoder.setQuality(quality);
  if (!encoder.encode(width, height, 24, pixels)) return nullptr;
  auto tag = std::make_unique<DefineBitsJPEG2Tag>(1, encoder.encodedData());
  remember(width, height, tag.get());
  return tag;
}

// The width and height are the caller's word: they are remembered as given and not compared with
// the picture in the file.
std::unique_ptr<DefineBitsJPEG2Tag> BitmapTagBuilder::loadJpegFile(const PathString& path, int width,
                                                                   int height) {
  // No file larger than any picture the program takes.
  std::vector<uint8_t> file;
  if (!readFileContents(path, kMaxImageBytes, file)) return nullptr;
  JpegSectionList sections;
  std::vector<uint8_t> clean = sections.rebuildClean(file);
  std::span<const uint8_t> jpeg = clean;
  // When the rebuild yields nothing, the stream is looked for in the file's own bytes. The span
  // only views one of the two vectors, so both must stay alive until the tag is made.
  if (jpeg.empty()) jpeg = findJpegStream(file);
  if (jpeg.empty()) return nullptr;
  auto tag = std::make_unique<DefineBitsJPEG2Tag>(1, jpeg);
  remember(width, height, tag.get());
  return tag;
}

std::unique_ptr<DefineBitsLosslessTag> BitmapTagBuilder::buildLossless(std::span<const uint8_t> pixels,
                                                                       int width, int height,
                                                                       int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8:
      return buildPalette8(pixels, width, height);
    case 15:
      return buildRgb15(pixels, width, height);
    // Both depths give the same four-byte layout, and 32 does not mean four-byte input: the packer
    // still steps three bytes a pixel.
    case 24:
    case 32:
      return buildRgb32(pixels, width, height);
    default:
      return nullptr;
  }
}

std::unique_ptr<DefineBitsLosslessTag> BitmapTagBuilder::finishLossless(std::span<const uint8_t> block,
                                                                        uint8_t format, int width, int height,
                                                                        uint8_t colorTableSize) {
  std::optional<std::vector<uint8_t>> compressed = zlibCompress(block);
  if (!compressed) return nullptr;
  auto tag = std::make_unique<DefineBitsLosslessTag>(format);
  tag->setData(*compressed);
  // Fit by construction: losslessInputUsable takes no side beyond 16 bits.
  tag->setWidth(static_cast<uint16_t>(width));
  tag->setHeight(static_cast<uint16_t>(height));
  tag->setColorTableSize(colorTableSize);
  remember(width, height, tag.get());
  return tag;
}

std::unique_ptr<DefineBitsLosslessTag> BitmapTagBuilder::buildPalette8(std::span<const uint8_t> pixels,
                                                                       int width, int height) {
  if (!losslessInputUsable(pixels, width, height, 2)) return nullptr;
  std::vector<PaletteEntry> palette;
  const std::vector<uint8_t> indexes = quantizeColors(pixels, width, height, 256, palette);
  if (palette.empty() || indexes.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return nullptr;

  const size_t w = static_cast<size_t>(width);
  // Rows are padded to a multiple of four, so a width of 5 takes 8 bytes. The block starts zeroed,
  // which leaves the three padding bytes at 0.
  const size_t rowSize = (w + 3) & ~size_t{3};
  std::vector<uint8_t> block(3 * palette.size() + rowSize * static_cast<size_t>(height), 0);
  uint8_t* out = block.data();
  // Palette entries hold the pixel's bytes reversed: blue, green, red.
  for (const PaletteEntry& entry : palette) {
    *out++ = entry[2];
    *out++ = entry[1];
    *out++ = entry[0];
  }
  // By now the output pointer stands just past the colour table. Indexes are packed at the plain
  // width while stored rows are padded, hence the two different strides.
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    std::copy_n(indexes.begin() + static_cast<std::ptrdiff_t>(y * w), w, out + y * rowSize);
  }
  // Fits by construction: the palette is quantised to at most 256 colours.
  return finishLossless(block, DefineBitsLosslessTag::palette8, width, height,
                        static_cast<uint8_t>(palette.size() - 1));
}

std::unique_ptr<DefineBitsLosslessTag> BitmapTagBuilder::buildRgb15(std::span<const uint8_t> pixels,
                                                                    int width, int height) {
  if (!losslessInputUsable(pixels, width, height, 3)) return nullptr;
  const size_t w = static_cast<size_t>(width);
  // Two bytes per pixel: an odd width leaves a row two bytes short of a multiple of 4.
  const size_t rowSize = 2 * w + (w % 2 == 1 ? 2 : 0);
  std::vector<uint8_t> block(rowSize * static_cast<size_t>(height), 0);
  const uint8_t* in = pixels.data();
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    uint8_t* out = block.data() + y * rowSize;
    // The input pointer runs on across rows, but the output is set anew for each row to skip the
    // padding.
    for (size_t x = 0; x < w; ++x, in += 3) {
      // Five bits each, first channel highest, top bit clear, stored high byte first: 255, 128, 0
      // become 31, 16, 0, that is 0x7E00, written as 7E 00.
      const uint16_t pixel =
          static_cast<uint16_t>(toFiveBits(in[0]) << 10 | toFiveBits(in[1]) << 5 | toFiveBits(in[2]));
      *out++ = static_cast<uint8_t>(pixel >> 8);
      *out++ = static_cast<uint8_t>(pixel);
    }
  }
  return finishLossless(block, DefineBitsLosslessTag::rgb15, width, height, 0);
}

std::unique_ptr<DefineBitsLosslessTag> BitmapTagBuilder::buildRgb32(std::span<const uint8_t> pixels,
                                                                    int width, int height) {
  if (!losslessInputUsable(pixels, width, height, 4)) return nullptr;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> block(4 * count);
  const uint8_t* in = pixels.data();
  uint8_t* out = block.data();
  // Four bytes a pixel make every row a multiple of four already, so one loop covers the whole
  // picture without padding. The leading byte is always 0 and the channels keep their input order.
  for (size_t i = 0; i < count; ++i, in += 3) {
    *out++ = 0;
    *out++ = in[0];
    *out++ = in[1];
    *out++ = in[2];
  }
  return finishLossless(block, DefineBitsLosslessTag::rgb24, width, height, 0);
}

}  // namespace quillora
