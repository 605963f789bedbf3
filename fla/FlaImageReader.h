#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quillora {

// Width and height from a JPEG's start-of-frame marker. False when the bytes do not start
// with FF D8, when junk stands between markers, or when the scan reaches the image data,
// the end marker or the end of the bytes first.
bool readJpegSize(std::span<const uint8_t> bytes, int& width, int& height);

// Reads a picture file that is not a ready JPEG so that the media writer can re-encode it:
// PNG through libpng, and JPEG data that the marker scan did not accept through libjpeg.
class FlaImageReader {
 public:
  // Files larger than this are not read: the whole file is held in memory.
  static constexpr uint64_t kMaxFileBytes = 64u << 20;

  // Reads and decodes the file; false when it cannot be read or is no picture we read.
  bool open(const std::string& path);
  // Decodes bytes already in memory.
  bool openBytes(std::span<const uint8_t> bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  // width x 3 x height: rows top first, red, green and blue per pixel; transparent parts
  // are laid over white.
  const std::vector<uint8_t>& rgbRows() const { return rgb_; }

 private:
  bool decodePng(std::span<const uint8_t> bytes);
  bool decodeJpeg(std::span<const uint8_t> bytes);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgb_;
};

// The whole file, or false when it cannot be opened or read or is larger than maxBytes.
bool readWholeFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes);

}  // namespace quillora
