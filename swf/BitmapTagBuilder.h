#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/util/PathString.h"

namespace quillora {

class DefineBitsJPEG2Tag;
class DefineBitsLosslessTag;
class SwfCharacterTag;

// Turns a picture into a bitmap character for the movie background: a JPEG tag from the
// pixels or from the picture file's own JPEG data, or a zlib-compressed lossless tag at 8
// (palette), 15 or 24 bits per pixel. The caller owns each tag built and gives it its id
// (the JPEG tags come with id 1, the lossless ones with 0).
//
// Pixels are always 24-bit: width x height pixels, rows from the top, red, green, blue,
// no row padding. A failed build returns nothing and leaves the builder as it was.
class BitmapTagBuilder {
 public:
  // JPEG-encoded at the quality (0 to 100).
  std::unique_ptr<DefineBitsJPEG2Tag> buildJpegFromPixels(std::span<const uint8_t> pixels, int width,
                                                          int height, int quality);
  // The file's JPEG stream, cleaned of Exif, comments and other application data, or,
  // when it does not take apart, the first JPEG stream found in it. The size is the
  // caller's word for the picture's size.
  std::unique_ptr<DefineBitsJPEG2Tag> loadJpegFile(const PathString& path, int width, int height);
  // 8 -> palette, 15 -> 15-bit, 24 or 32 -> 24-bit; any other depth gives nothing.
  std::unique_ptr<DefineBitsLosslessTag> buildLossless(std::span<const uint8_t> pixels, int width, int height,
                                                       int bitsPerPixel);
  // Format 3: at most 256 colours, a colour table of red, green, blue entries, then one
  // index per pixel with every row padded to a multiple of 4 bytes.
  std::unique_ptr<DefineBitsLosslessTag> buildPalette8(std::span<const uint8_t> pixels, int width,
                                                       int height);
  // Format 4: 0RRRRRGGGGGBBBBB per pixel, high byte first, rows padded to 4 bytes.
  std::unique_ptr<DefineBitsLosslessTag> buildRgb15(std::span<const uint8_t> pixels, int width, int height);
  // Format 5: 0, red, green, blue per pixel.
  std::unique_ptr<DefineBitsLosslessTag> buildRgb32(std::span<const uint8_t> pixels, int width, int height);

  // Forgets the size and the tag of the last build (the caller owns the tag).
  void release();

  int width() const { return width_; }
  int height() const { return height_; }
  // The last tag built, for reference only; null after release.
  SwfCharacterTag* tag() const { return tag_; }

 private:
  // Compresses the block into a lossless tag of the format and records the build.
  std::unique_ptr<DefineBitsLosslessTag> finishLossless(std::span<const uint8_t> block, uint8_t format,
                                                        int width, int height, uint8_t colorTableSize);
  void remember(int width, int height, SwfCharacterTag* tag);

  int width_ = 0;
  int height_ = 0;
  SwfCharacterTag* tag_ = nullptr;
};

// 8-bit channel value to the 5 bits of a 15-bit pixel, rounded.
uint8_t toFiveBits(uint8_t channel);

}  // namespace quillora
