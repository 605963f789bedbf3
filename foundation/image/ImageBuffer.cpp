#include "foundation/image/ImageBuffer.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

#include <algorithm>

#include "foundation/util/BitmapContext.h"

namespace quillora {

namespace {

// Copies R, G, B of each source pixel; the fourth byte of a 32-bit destination stays.
template <typename PixelData>
void copyPixels(PixelData& data, const uint8_t* source, int sourceStride, int bytesPerPixel, int width,
                int height) {
  typename PixelData::Iterator rowStart(data);
  for (int y = 0; y < height; ++y) {
    typename PixelData::Iterator pixel = rowStart;
    const uint8_t* from = source + static_cast<size_t>(y) * static_cast<size_t>(sourceStride);
    for (int x = 0; x < width; ++x, ++pixel, from += bytesPerPixel) {
      pixel.Red() = from[0];
      pixel.Green() = from[1];
      pixel.Blue() = from[2];
    }
    rowStart.OffsetY(data, 1);
  }
}

}  // namespace

bool imageSizeAllowed(uint64_t width, uint64_t height, uint64_t bytesPerPixel) {
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  return width * height * bytesPerPixel <= kMaxImageBytes;
}

ImageBuffer::~ImageBuffer() = default;

void ImageBuffer::reset() {
  pixels_.clear();
  pixels_.shrink_to_fit();
}

void ImageBuffer::drawToSurface(BitmapContext& surface, int /*x*/, int /*y*/) const {
  if (!surface.bitmap || !surface.bitmap->IsOk() || width_ <= 0 || height_ <= 0) return;
  const int depth = surface.section.bitsPerPixel;
  if (depth != 24 && depth != 32) return;  // monochrome surfaces take no pictures
  const int bytesPerPixel = bitsPerPixel_ == 24 ? 3 : 4;
  const size_t sourceStride = static_cast<size_t>(width_) * static_cast<size_t>(bytesPerPixel);
  // The encoder keeps JPEG bytes here, not pixels: never read beyond what is held.
  if (pixels_.size() / sourceStride < static_cast<size_t>(height_)) return;

  wxBitmap& bitmap = *surface.bitmap;
  const int width = std::min(width_, bitmap.GetWidth());
  const int height = std::min(height_, bitmap.GetHeight());
  if (width <= 0 || height <= 0) return;

  // Raw access to a bitmap is only safe while no memory context draws on it.
  auto* memory = dynamic_cast<wxMemoryDC*>(surface.deviceContext.get());
  if (memory) memory->SelectObject(wxNullBitmap);
  if (depth == 32) {
    wxAlphaPixelData data(bitmap);
    if (data) copyPixels(data, pixels_.data(), static_cast<int>(sourceStride), bytesPerPixel, width, height);
  } else {
    wxNativePixelData data(bitmap);
    if (data) copyPixels(data, pixels_.data(), static_cast<int>(sourceStride), bytesPerPixel, width, height);
  }
  if (memory) memory->SelectObject(bitmap);
}

}  // namespace quillora
