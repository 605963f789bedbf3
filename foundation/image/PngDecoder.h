#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/image/ImageBuffer.h"

namespace quillora {

// Decodes a PNG held in memory to 8-bit RGB or RGBA rows (palettes, grey and 16-bit
// samples are expanded or stripped; a background chunk is composited against).
class PngDecoder : public ImageBuffer {
 public:
  using Rgb = std::array<uint8_t, 3>;

  PngDecoder();
  ~PngDecoder() override;

  // Frees the background colour only (the pixels stay).
  void reset() override;

  // False for fewer than 8 bytes or a wrong signature, when the library cannot start,
  // for corrupt or truncated data, and for pictures beyond the image limits; nothing of
  // an earlier picture remains then.
  bool decode(std::span<const uint8_t> png);

  // From the PNG header as re-read after the transformations (PNG_COLOR_TYPE_... etc.).
  int colorType() const { return colorType_; }
  int interlaceType() const { return interlaceType_; }
  int compressionType() const { return compressionType_; }
  int filterType() const { return filterType_; }
  // 3 or 4 after a decode.
  int channels() const { return channels_; }
  // Red, green, blue of the PNG's background chunk; nothing when it has none.
  const std::optional<Rgb>& backgroundColor() const { return background_; }
  // One byte per pixel, only with 4 channels (empty otherwise).
  std::span<const uint8_t> alphaPlane() const { return alpha_; }

 private:
  void clearImage();

  int colorType_ = 0;
  int interlaceType_ = 0;
  int compressionType_ = 0;
  int filterType_ = 0;
  uint8_t channels_ = 0;
  std::optional<Rgb> background_;
  std::vector<uint8_t> alpha_;
};

}  // namespace quillora
