#include "fla/CPicSprite.h"

#include "foundation/util/Conversions.h"

namespace quillora {

CPicSprite::CPicSprite(FlaFormat format)
    : format_(format),
      matrix_(std::make_unique<FlaMatrix>()),
      colorTransform_(std::make_unique<FlaColorTransform>()),
      script_(std::make_unique<FlaScript>(format)),
      color_(packRgba(255, 255, 255, 255)) {}

void CPicSprite::setX(int32_t x) {
  x_ = x;
  matrix_->translateX = x;
}

void CPicSprite::setY(int32_t y) {
  y_ = y;
  matrix_->translateY = y;
}

void CPicSprite::setMatrix(std::unique_ptr<FlaMatrix> matrix, bool takePosition) {
  if (!matrix) return;
  matrix_ = std::move(matrix);
  if (takePosition) {
    x_ = matrix_->translateX;
    y_ = matrix_->translateY;
  }
}

void CPicSprite::setColorTransform(std::unique_ptr<FlaColorTransform> transform) {
  if (!transform) return;
  colorTransform_ = std::move(transform);
  colorMode_ = kTransformColorMode;
}

void CPicSprite::setAlpha(double alpha) {
  colorTransform_->setAlpha(alpha);
  colorMode_ = kAlphaColorMode;
}

}  // namespace quillora
