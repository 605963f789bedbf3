#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/image/ImageFile.h"

namespace quillora {

// Width and height from a JPEG's start-of-frame marker. False when the bytes do not start
// with FF D8, when junk stands between markers, or when the scan reaches the image data,
// the end marker or the end of the bytes first.
bool readJpegSize(std::span<const uint8_t> bytes, int& width, int& height);

// Reads a picture file that is not a ready JPEG so that the media writer can re-encode it:
// PNG through libpng, and JPEG data that the marker scan did not accept through libjpeg
// (the decoding is the image file's).
class FlaImageReader {
 public:
  // Files larger than this are not read: the whole file is held in memory.
  static constexpr uint64_t kMaxFileBytes = ImageFile::kMaxFileBytes;

  // Reads and decodes the file; false when it cannot be read or is no picture we read.
  bool open(const std::string& path);
  // Decodes bytes already in memory.
  bool openBytes(std::span<const uint8_t> bytes);

  int width() const { return image_.naturalWidth(); }
  int height() const { return image_.naturalHeight(); }
  // width x 3 x height: rows top first, red, green and blue per pixel; transparent parts
  // are laid over white.
  const std::vector<uint8_t>& rgbRows() const { return image_.naturalRows(); }

 private:
  ImageFile image_;
};

}  // namespace quillora
