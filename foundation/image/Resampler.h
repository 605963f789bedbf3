#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace quillora {

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Scales 24-bit or 32-bit pixels (rows tightly packed, 3 or 4 bytes per pixel) from the
// source size to the destination size with a triangle filter, horizontally then
// vertically. Empty when the sizes are equal (nothing to do), when bitsPerPixel is
// neither 24 nor 32, a size is 0 or beyond the image limits, or pixels holds fewer bytes
// than the source size needs.
std::vector<uint8_t> resampleImage(std::span<const uint8_t> pixels, ImageSize source, ImageSize destination,
                                   int bitsPerPixel);

}  // namespace quillora
