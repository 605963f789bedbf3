/*
 * Turns the bytes of a picture file into 24-bit RGB rows and hands them out at a requested size.
 * open reads the file and passes it to openBytes, which tries the PNG, JPEG and toolkit decoders
 * in that order and stops at the first success. Each decoder fills rgb_ and sets width_ and
 * height_ last, so a failed one leaves isOpen() false. getPixels works from rgb_ without changing
 * it, so repeated size changes lose nothing.
 */
#include "foundation/image/ImageFile.h"

#include <csetjmp>
#include <cstdio>
#include <initializer_list>
#include <memory>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "foundation/image/ImageBuffer.h"
#include "foundation/image/PngDecoder.h"
#include "foundation/image/Resampler.h"
#include "foundation/util/FileContents.h"

namespace quillora {

namespace {

// The library's struct comes first so that the pointer in info->err can be cast back to the whole
// object.
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg's default error_exit ends the process, and a replacement must not return, so errors go
// back to the setjmp in decodeJpeg.
[[noreturn]] void leaveJpeg(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void ignoreJpegMessage(j_common_ptr) {}

}  // namespace

bool ImageFile::open(const PathString& path) {
  close();
  const PathString absolute = path.toAbsolute();
  if (absolute.empty()) return false;
  std::vector<uint8_t> bytes;
  if (!readFileContents(absolute, kMaxFileBytes, bytes)) return false;
  return openBytes(bytes);
}

bool ImageFile::openBytes(std::span<const uint8_t> bytes) {
  close();
  if (!decodePng(bytes) && !decodeJpeg(bytes) && !decodeOther(bytes)) {
    close();
    return false;
  }
  // Opening overwrites the drawing size, so setSize has to come after it to have an effect.
  drawWidth_ = width_;
  drawHeight_ = height_;
  return true;
}

void ImageFile::close() {
  width_ = height_ = 0;
  drawWidth_ = drawHeight_ = 0;
  rgb_.clear();
}

// Any values are stored; a zero, negative or oversized one shows up later as a pixelByteCount() of
// 0.
void ImageFile::setSize(int width, int height) {
  drawWidth_ = width;
  drawHeight_ = height;
}

size_t ImageFile::pixelByteCount() const {
  if (!isOpen() || drawWidth_ <= 0 || drawHeight_ <= 0) return 0;
  // Checked before multiplying: 16384 x 16384 x 3 is 805306368 bytes, over the 268435456 allowed
  // although each side is within its limit.
  if (!imageSizeAllowed(static_cast<uint64_t>(drawWidth_), static_cast<uint64_t>(drawHeight_), 3)) return 0;
  return static_cast<size_t>(drawWidth_) * static_cast<size_t>(drawHeight_) * 3;
}

bool ImageFile::getPixels(std::vector<uint8_t>& pixels) const {
  pixels.clear();
  if (pixelByteCount() == 0) return false;
  if (drawWidth_ == width_ && drawHeight_ == height_) {
    pixels = rgb_;
    return true;
  }
  pixels = resampleImage(rgb_, ImageSize{width_, height_}, ImageSize{drawWidth_, drawHeight_}, 24);
  return !pixels.empty();
}

bool ImageFile::decodePng(std::span<const uint8_t> bytes) {
  PngDecoder decoder;
  if (!decoder.decode(bytes)) return false;
  const int channels = decoder.channels();
  const size_t pixels = static_cast<size_t>(decoder.width()) * static_cast<size_t>(decoder.height());
  const std::span<const uint8_t> source = decoder.pixelBytes();
  if ((channels != 3 && channels != 4) || source.size() < pixels * channels) return false;
  rgb_.resize(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* in = source.data() + i * channels;
    uint8_t* out = rgb_.data() + i * 3;
    if (channels == 4) {
      const unsigned alpha = in[3];
      // Blends over white, adding 127 to round to nearest: value 100 at alpha 128 gives (12800 +
      // 32385 + 127) / 255 = 177. Alpha 0 gives 255, and alpha 255 keeps the value.
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<uint8_t>((in[c] * alpha + 255 * (255 - alpha) + 127) / 255);
    } else {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    }
  }
  width_ = decoder.width();
  height_ = decoder.height();
  return true;
}

bool ImageFile::decodeOther(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return false;
  // The toolkit's own readers for the other kinds the image chooser offers. Targa has no
  // signature, so it is tried last. They are ours for this call, not added to the
  // toolkit's list: only a running application frees that list, and the plug-in library
  // and the tools have none.
  wxBMPHandler bmp;
  wxGIFHandler gif;
  wxTIFFHandler tiff;
  wxTGAHandler tga;
  wxLogNull quiet;  // a file that is none of these is an answer, not an error to show
  wxImage image;
  for (wxImageHandler* handler : std::initializer_list<wxImageHandler*>{&bmp, &gif, &tiff, &tga}) {
    // The probe gets its own stream, so loading starts at the first byte however much CanRead
    // consumed.
    wxMemoryInputStream probe(bytes.data(), bytes.size());
    if (!handler->CanRead(probe)) continue;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    if (handler->LoadFile(&image, stream, false) && image.IsOk()) break;
    // Drops whatever a failed load left, so the check after the loop accepts only an image from a
    // reader that succeeded.
    image = wxImage();
  }
  if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0 ||
      !imageSizeAllowed(static_cast<uint64_t>(image.GetWidth()), static_cast<uint64_t>(image.GetHeight()),
                        3)) {
    return false;
  }
  const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
  const unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  rgb_.assign(rgb, rgb + pixels * 3);
  if (alpha != nullptr) {
    // Transparent parts over white, as for PNG.
    for (size_t i = 0; i < pixels; ++i) {
      const unsigned a = alpha[i];
      for (int c = 0; c < 3; ++c) {
        uint8_t& value = rgb_[i * 3 + c];
        value = static_cast<uint8_t>((value * a + 255 * (255 - a) + 127) / 255);
      }
    }
  }
  width_ = image.GetWidth();
  height_ = image.GetHeight();
  return true;
}

bool ImageFile::decodeJpeg(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return false;
  jpeg_decompress_struct info{};
  JpegErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = leaveJpeg;
  errors.base.output_message = ignoreJpegMessage;
  // Everything that must survive the jump lives outside this frame's locals or is plain.
  std::vector<uint8_t>& rows = rgb_;
  // Returns 0 at first; an error in a later libjpeg call lands here with 1. info was zeroed, so
  // destroying it works even if creation failed.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    rows.clear();
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
      !imageSizeAllowed(info.image_width, info.image_height, 3)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Set after reading the header, which picks a default, and before decompression starts; grey
  // files then also give three bytes per pixel.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * 3;
  rows.resize(stride * info.output_height);
  // jpeg_read_scanlines advances output_scanline, which both picks the next row and ends the loop.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rows.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  width_ = static_cast<int>(info.output_width);
  height_ = static_cast<int>(info.output_height);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace quillora
