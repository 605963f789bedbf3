#pragma once
#include <cstdint>
#include <memory>

#include "fla/FlaGradient.h"
#include "fla/FlaMatrix.h"

namespace quillora {

class FlaArchive;

// Fill style of a shape: a solid colour, a gradient or a bitmap.
class FlaFillStyle {
 public:
  // Colour and type; gradients add the matrix and the gradient, bitmaps the matrix and
  // the bitmap id (an identity matrix and an empty gradient stand in for missing ones).
  uint32_t write(FlaArchive& archive) const;

  static constexpr uint8_t kSolid = 0;
  static constexpr uint8_t kLinearGradient = 16;
  static constexpr uint8_t kRadialGradient = 18;
  static constexpr uint8_t kBitmap = 64;

  // Opaque black of the given type, without matrix or gradient.
  explicit FlaFillStyle(uint8_t type);

  uint16_t type() const { return type_; }

  // Packed RGBA.
  void setColor(uint32_t color) { color_ = color; }
  uint32_t color() const { return color_; }

  // Replace what was there; null leaves none (the writers then use an identity matrix and
  // an empty gradient).
  void setMatrix(std::unique_ptr<FlaMatrix> matrix) { matrix_ = std::move(matrix); }
  void setGradient(std::unique_ptr<FlaGradient> gradient) { gradient_ = std::move(gradient); }
  const FlaMatrix* matrix() const { return matrix_.get(); }
  const FlaGradient* gradient() const { return gradient_.get(); }
  FlaGradient* gradient() { return gradient_.get(); }

  // Media number of the bitmap a bitmap fill shows.
  void setBitmapId(uint16_t id) { bitmapId_ = id; }
  uint16_t bitmapId() const { return bitmapId_; }

 private:
  uint32_t color_;
  uint16_t type_;
  std::unique_ptr<FlaMatrix> matrix_;
  uint16_t bitmapId_ = 0;
  std::unique_ptr<FlaGradient> gradient_;
};

}  // namespace quillora
