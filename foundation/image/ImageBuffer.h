#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace quillora {

struct BitmapContext;

// Pictures come from users' files: anything larger than this is refused rather than
// allocated. 16384 pixels a side and 256 MB of pixel bytes cover every background a
// movie can show.
inline constexpr uint32_t kMaxImageSide = 16384;
inline constexpr uint64_t kMaxImageBytes = uint64_t{256} << 20;

// True when a picture of the size, at the bytes per pixel, is within the limits above
// (and neither side is 0).
bool imageSizeAllowed(uint64_t width, uint64_t height, uint64_t bytesPerPixel);

// An owned block of pixels: rows from top to bottom, tightly packed, red, green, blue
// (and alpha) per pixel. The JPEG encoder keeps its encoded bytes here instead.
class ImageBuffer {
 public:
  ImageBuffer() = default;
  virtual ~ImageBuffer();
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;

  // Frees the pixels.
  virtual void reset();

  // Bytes of pixel data (for the encoder: bytes of its output buffer).
  uint32_t size() const { return static_cast<uint32_t>(pixels_.size()); }
  int width() const { return width_; }
  int height() const { return height_; }
  // 24 (RGB) or 32 (RGBA); 0 before anything was decoded.
  int bitsPerPixel() const { return bitsPerPixel_; }
  // Null when there are none.
  const uint8_t* pixels() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  std::span<const uint8_t> pixelBytes() const { return pixels_; }

  // Copies the pixels into the colour bitmap of the surface, from its top-left corner,
  // as much as both sizes allow; alpha of a 32-bit bitmap is left as it is. Callers pass
  // x = y = 0 (the copy always starts at the corner). Does nothing for a surface without
  // a colour bitmap.
  void drawToSurface(BitmapContext& surface, int x, int y) const;

 protected:
  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace quillora
