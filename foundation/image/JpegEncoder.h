#pragma once
#include <cstdint>
#include <span>

#include "foundation/image/ImageBuffer.h"

namespace quillora {

// Baseline JPEG compression of RGB rows into memory. The encoded bytes sit at the start
// of the buffer (pixelBytes()); encodedLength() says how many are valid.
class JpegEncoder : public ImageBuffer {
 public:
  JpegEncoder();

  // The encoded bytes stay until the next encode.
  void reset() override {}

  // Clamped to 0..100; also becomes the process-wide last used quality.
  void setQuality(int quality);
  int quality() const { return quality_; }
  // The quality most recently set on any encoder (80 until one is set).
  static int lastUsedQuality();

  // rows: height rows of width pixels, 3 bytes R, G, B each, top row first, no padding.
  // bitsPerPixel is what callers pass (24); the rows are read as 3 bytes per pixel
  // whatever it says. False when the buffer cannot be allocated, the size is 0 or beyond
  // the image limits, rows holds fewer than width x height x 3 bytes, or the JPEG
  // library reports an error; the previous encoded bytes are gone then.
  bool encode(int width, int height, int bitsPerPixel, std::span<const uint8_t> rows);

  uint32_t encodedLength() const { return encodedLength_; }
  std::span<const uint8_t> encodedData() const { return pixelBytes().first(encodedLength_); }

 private:
  uint32_t encodedLength_ = 0;
  int quality_ = 80;
};

}  // namespace quillora
