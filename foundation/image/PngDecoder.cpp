/*
 * Decodes a PNG held in memory into tightly packed 8-bit RGB or RGBA rows through libpng. decode
 * checks the signature, sets up the reader and calls readPng, which has libpng convert the file's
 * colour type and bit depth to that layout. Library errors leave by long jump to readPng,
 * allocation failures by exception to decode. Size and pixels gather in decode's locals and reach
 * the members only after success, so a failed decode leaves the decoder empty.
 */
#include "foundation/image/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace quillora {

namespace {

struct PngSource {
  const uint8_t* next;
  size_t left;
};

// The input ends where the caller's bytes end, not where the PNG says.
void readFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // png_error does not return, so the copy never runs past the caller's bytes.
  if (count > source->left) png_error(png, "PNG data ends early");
  std::memcpy(out, source->next, count);
  source->next += count;
  source->left -= count;
}

// libpng's own handler prints to stderr first; ours only leaves through the long jump.
[[noreturn]] void leaveOnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Frees the libpng structs on every way out of decode; either pointer may still be null if
// creation failed.
struct PngReader {
  PngReader() = default;
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }

  png_structp png = nullptr;
  png_infop info = nullptr;
};

struct PngHeader {
  png_uint_32 width;
  png_uint_32 height;
  int bitDepth;
  int colorType;
  int interlaceType;
  int compressionType;
  int filterType;
  int channels;
  bool hasBackground;
  png_color_16 background;
};

void readHeader(png_structp png, png_infop info, PngHeader& header) {
  png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colorType,
               &header.interlaceType, &header.compressionType, &header.filterType);
}

// Runs libpng up to the decoded rows. Errors inside the library come back here through
// the long jump; this function keeps nothing that needs destroying, and every value it
// changes lives in the caller's frame.
bool readPng(png_structp png, png_infop info, PngHeader& header, std::vector<uint8_t>& pixels,
             std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;

  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  readHeader(png, info, header);

  // These steps lead to 8-bit RGB or RGBA: 16-bit samples are cut to 8, palettes and smaller
  // depths expanded, tRNS transparency turned into alpha, grey widened to three channels.
  if (header.bitDepth == 16) png_set_strip_16(png);
  if (header.colorType == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
  if (header.bitDepth < 8) png_set_expand(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
  if (header.colorType == PNG_COLOR_TYPE_GRAY || header.colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);

  png_color_16p background = nullptr;
  // libpng blends transparent pixels over the file's background colour and then drops the alpha,
  // so such a picture comes out with 3 channels.
  if (png_get_bKGD(png, info, &background) && background) {
    png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    header.hasBackground = true;
    header.background = *background;
  }
  double fileGamma = 0;
  // 2.2 is the display's gamma; with a file gamma of 0.45455 the product is about 1 and samples
  // stay as they are.
  if (png_get_gAMA(png, info, &fileGamma)) png_set_gamma(png, 2.2, fileGamma);
  // Interlaced files need all passes merged into the rows.
  png_set_interlace_handling(png);

  // Must follow the png_set calls above: only now do the header, channels and row size describe
  // the converted rows.
  png_read_update_info(png, info);
  readHeader(png, info, header);
  header.channels = png_get_channels(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  if ((header.channels != 3 && header.channels != 4) || header.bitDepth != 8 ||
      rowBytes != static_cast<size_t>(header.width) * static_cast<size_t>(header.channels))
    return false;
  if (!imageSizeAllowed(header.width, header.height, static_cast<uint64_t>(header.channels))) return false;

  pixels.resize(rowBytes * header.height);
  rows.resize(header.height);
  // Pointers into pixels, which must not be resized until the image is read.
  for (png_uint_32 y = 0; y < header.height; ++y) rows[y] = pixels.data() + rowBytes * y;
  png_read_image(png, rows.data());
  // Reads the chunks after the image too, so a file cut off there fails although its rows are
  // complete.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

PngDecoder::PngDecoder() = default;

PngDecoder::~PngDecoder() = default;

// Unlike the base class's version, this keeps the pixels; only the background colour goes.
void PngDecoder::reset() {
  background_.reset();
}

void PngDecoder::clearImage() {
  // Named with its class because a plain reset() would reach the override above and keep the
  // pixels.
  ImageBuffer::reset();
  width_ = 0;
  height_ = 0;
  bitsPerPixel_ = 0;
  colorType_ = 0;
  interlaceType_ = 0;
  compressionType_ = 0;
  filterType_ = 0;
  channels_ = 0;
  background_.reset();
  alpha_.clear();
}

bool PngDecoder::decode(std::span<const uint8_t> png) {
  clearImage();
  if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) return false;

  PngReader reader;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leaveOnError, ignoreWarning);
  if (!reader.png) return false;
  reader.info = png_create_info_struct(reader.png);
  if (!reader.info) return false;
  PngSource source{png.data() + 8, png.size() - 8};
  png_set_read_fn(reader.png, &source, readFromMemory);
  // The source starts after the 8 signature bytes, so libpng must be told they are already read.
  png_set_sig_bytes(reader.png, 8);

  // These live outside readPng so that a long jump there skips no destructor.
  PngHeader header{};
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
  try {
    if (!readPng(reader.png, reader.info, header, pixels, rows)) return false;
    if (header.channels == 4) {
      alpha_.resize(static_cast<size_t>(header.width) * header.height);
      // Alpha is the last of four bytes: pixel 2 takes byte 2 * 4 + 3 = 11.
      for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = pixels[i * 4 + 3];
    }
  } catch (const std::bad_alloc&) {
    alpha_.clear();
    return false;
  }

  width_ = static_cast<int>(header.width);
  height_ = static_cast<int>(header.height);
  colorType_ = header.colorType;
  interlaceType_ = header.interlaceType;
  compressionType_ = header.compressionType;
  filterType_ = header.filterType;
  channels_ = static_cast<uint8_t>(header.channels);
  bitsPerPixel_ = header.channels * 8;
  pixels_ = std::move(pixels);
  if (header.hasBackground) {
    background_ =
        Rgb{static_cast<uint8_t>(header.background.red), static_cast<uint8_t>(header.background.green),
            static_cast<uint8_t>(header.background.blue)};
  }
  return true;
}

}  // namespace quillora
