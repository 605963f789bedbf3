#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

// A picture file opened for drawing: decoded once at its natural size (PNG through
// libpng, JPEG through libjpeg, BMP, GIF, TIFF and Targa through the toolkit's readers),
// then drawn at the size asked for as 24-bit rows.
// Transparent parts of a PNG are laid over white.
class ImageFile {
 public:
  // Files larger than this are not read: the whole file is held in memory.
  static constexpr uint64_t kMaxFileBytes = 64u << 20;

  // Reads and decodes the file (a relative path counts from the program's folder); false
  // when it cannot be read or is no picture we read. The drawing size becomes the natural
  // size.
  bool open(const PathString& path);
  // Decodes bytes already in memory.
  bool openBytes(std::span<const uint8_t> bytes);
  // Forgets the picture.
  void close();
  bool isOpen() const { return width_ > 0 && height_ > 0; }

  // The natural size in pixels; 0 when nothing is open.
  int naturalWidth() const { return width_; }
  int naturalHeight() const { return height_; }
  // The decoded picture at its natural size: width x 3 x height bytes, rows top first,
  // red, green and blue per pixel.
  const std::vector<uint8_t>& naturalRows() const { return rgb_; }

  // The size getPixels draws at.
  void setSize(int width, int height);
  int drawWidth() const { return drawWidth_; }
  int drawHeight() const { return drawHeight_; }
  // Bytes getPixels gives: draw width x draw height x 3; 0 when nothing is open or the
  // drawing size is beyond the image limits.
  size_t pixelByteCount() const;
  // The picture scaled to the drawing size, rows as naturalRows(). False (and nothing in
  // pixels) when pixelByteCount() is 0.
  bool getPixels(std::vector<uint8_t>& pixels) const;

 private:
  bool decodePng(std::span<const uint8_t> bytes);
  bool decodeJpeg(std::span<const uint8_t> bytes);
  bool decodeOther(std::span<const uint8_t> bytes);

  int width_ = 0;
  int height_ = 0;
  int drawWidth_ = 0;
  int drawHeight_ = 0;
  std::vector<uint8_t> rgb_;
};

}  // namespace quillora
