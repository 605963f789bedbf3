/*
 * Builds small PNG, JPEG and BMP pictures in memory and decodes JPEG back into RGB rows. A test
 * fills a PngRecipe and makePng turns it into bytes, which libpng delivers piece by piece through
 * appendPngBytes. The two libjpeg functions send fatal errors through jpegTestError, which jumps
 * back into the function that was running, so a failure comes out as an empty vector or false
 * instead of ending the process. Both keep their libjpeg state in function statics, so neither may
 * run on two threads at once.
 */
#pragma once
// Pictures made in the test with libpng and libjpeg themselves, so that the decoders and
// the encoder are checked against the reference libraries rather than against
// themselves.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which needs FILE
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace quillora::test {

// The defaults describe one 8-bit RGB pixel, but rows starts empty and has to be filled by the
// test. It must hold height times the row size libpng computes, because makePng points into it
// without checking its length.
struct PngRecipe {
  uint32_t width = 1;
  uint32_t height = 1;
  int bitDepth = 8;
  int colorType = PNG_COLOR_TYPE_RGB;
  int interlace = PNG_INTERLACE_NONE;
  std::vector<png_color> palette;
  std::vector<uint8_t> transparency;  // tRNS alpha per palette entry
  // Used only when transparency is empty; makePng writes one or the other.
  std::optional<png_color_16> grayTransparent;
  std::optional<png_color_16> background;
  std::optional<double> gamma;
  // Raw rows as libpng takes them (for 16 bits: big-endian samples).
  std::vector<uint8_t> rows;
};

// The io pointer is the output vector given to png_set_write_fn. libpng calls this many times for
// one picture, in file order, so appending is enough.
inline void appendPngBytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Passing a null flush function would make libpng use its default, which treats the io pointer as
// a FILE; here it is a vector.
inline void noFlush(png_structp) {}

// Empty when libpng refuses the recipe.
inline std::vector<uint8_t> makePng(const PngRecipe& recipe) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Allocated before setjmp, as is out, so that an error jump passes over no constructor and both
  // vectors are destroyed normally on return.
  std::vector<png_bytep> rowPointers(recipe.height);
  // A libpng error lands here with a nonzero value. Bytes already written are dropped, so a caller
  // never sees half a file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return out;
  }
  png_set_write_fn(png, &out, appendPngBytes, noFlush);
  png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bitDepth, recipe.colorType, recipe.interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!recipe.palette.empty())
    png_set_PLTE(png, info, recipe.palette.data(), static_cast<int>(recipe.palette.size()));
  if (!recipe.transparency.empty()) {
    png_set_tRNS(png, info, recipe.transparency.data(), static_cast<int>(recipe.transparency.size()),
                 nullptr);
  } else if (recipe.grayTransparent) {
    png_color_16 value = *recipe.grayTransparent;
    png_set_tRNS(png, info, nullptr, 0, &value);
  }
  if (recipe.background) {
    png_color_16 value = *recipe.background;
    png_set_bKGD(png, info, &value);
  }
  if (recipe.gamma) png_set_gAMA(png, info, *recipe.gamma);
  png_write_info(png, info);
  // Known only once the header is set: 8 RGB pixels at 8 bits give 24 bytes, and depths below 8
  // bits round up to a whole byte.
  const size_t rowBytes = png_get_rowbytes(png, info);
  for (uint32_t y = 0; y < recipe.height; ++y)
    rowPointers[y] = const_cast<uint8_t*>(recipe.rows.data()) + rowBytes * y;
  // Taking all rows at once lets libpng make the several passes of an interlaced picture itself.
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct DecodedJpeg {
  int width = 0;
  int height = 0;
  int components = 0;
  std::vector<uint8_t> pixels;
};

// base must stay the first member: libjpeg keeps only a pointer to it, and jpegTestError casts
// that back to the whole struct to reach jump.
struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg requires that this handler does not return; its default one would exit the test program.
[[noreturn]] inline void jpegTestError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

inline void jpegTestQuiet(j_common_ptr) {}

// What libjpeg's own memory destination makes of RGB rows with the library defaults at
// the quality, baseline tables forced.
inline std::vector<uint8_t> encodeJpegReference(std::span<const uint8_t> rows, int width, int height,
                                                int quality) {
  // Locals changed after setjmp have indeterminate values after a longjmp. As statics, these stay
  // valid for the cleanup, but they also carry over from the last call and so are reset first.
  static jpeg_compress_struct info;
  static JpegErrors errors;
  static unsigned char* buffer;
  static unsigned long size;
  info = {};
  buffer = nullptr;
  size = 0;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jpegTestError;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  // A null buffer and zero size make libjpeg allocate the memory with malloc, so it is released
  // with free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs the input colour space set above, and must come before the quality because it installs
  // default tables of its own.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(rows.data()) + static_cast<size_t>(info.next_scanline) * width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Writes out what is still pending and settles buffer and size, so the copy has to follow it.
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// Decodes with libjpeg itself; false when libjpeg rejects the data.
inline bool decodeJpeg(std::span<const uint8_t> bytes, DecodedJpeg& decoded) {
  static jpeg_decompress_struct info;
  static JpegErrors errors;
  info = {};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jpegTestError;
  // Silences warnings about damaged data; such warnings do not make the decode fail.
  errors.base.output_message = jpegTestQuiet;
  // After a jump, decoded may already hold the size and some rows, so it is meaningful only when
  // the result is true.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Reading the header picks a default output space, so this comes after it. Asking for RGB gives
  // three components, which the row step of width * 3 relies on.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  decoded.width = static_cast<int>(info.output_width);
  decoded.height = static_cast<int>(info.output_height);
  decoded.components = info.output_components;
  decoded.pixels.resize(static_cast<size_t>(decoded.width) * decoded.height * decoded.components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = decoded.pixels.data() + static_cast<size_t>(info.output_scanline) * decoded.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Red then blue, one row: bytes of a 24-bit BMP (rows bottom-up, blue first, padded to four).
inline std::vector<uint8_t> redBlueBmp() {
  std::vector<uint8_t> b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  const std::vector<uint8_t> info = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                     8,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0};
  b.insert(b.end(), info.begin(), info.end());
  // Two pixels take 6 bytes and two zeros pad the row to 8; with the 14 and 40 bytes before it the
  // file has the 62 bytes its header states.
  b.insert(b.end(), {0, 0, 255, 255, 0, 0, 0, 0});
  return b;
}

}  // namespace quillora::test
