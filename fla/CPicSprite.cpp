/*
 * Holds a symbol instance and serialises it in one of two layouts. The position lives twice, in x_
 * and y_ and in the matrix translation, and the record carries both, so setX and setY update the
 * two together. The colour setters change the transform along with the mode written after it. The
 * matrix, transform and script exist from construction on, which lets write use them unchecked.
 */
#include "fla/CPicSprite.h"

#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"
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
  // Without takePosition, x_ and y_ keep their old values while the record also gets the new
  // matrix's translation; a later setX or setY overwrites its part of that translation.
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
  // Changes the transform already held, so after setColorTransform the alpha applies to that one
  // and the mode goes from 3 to 4: the last call decides.
  colorTransform_->setAlpha(alpha);
  colorMode_ = kAlphaColorMode;
}

}  // namespace quillora

namespace quillora {

uint32_t CPicSprite::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  const bool v7 = format_ == FlaFormat::V7;
  archive.writeInt32(x_);
  archive.writeInt32(y_);
  archive.writeByte(v7 ? 0x0E : 0x08);
  matrix_->write(archive);
  archive.writeRun({0x00, 0x00, 0x02, 0x00, 0x01});
  colorTransform_->write(archive);
  archive.writeUInt16(colorMode_);
  archive.writeUInt16(spareWord_);
  archive.writeUInt32(color_);
  if (v7) {
    archive.writeRun({0xFF, 0xFE, 0xFF, 0x00});
  } else {
    archive.writeByte(0x00);
  }
  archive.writeUInt16(symbolId_);
  if (v7) {
    archive.writeRun({0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x04, 0x00, 0x00, 0x00, 0x01,
                      0x00, 0x00, 0x00, 0xDB, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    archive.writeWideMarker();
    if (!script_->empty()) {
      script_->write(archive);
    } else {
      archive.writeByte(0x00);
    }
    archive.writeWideMarker();
    archive.writeWideShort(name_);
    archive.writeRun({0x02, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x00});
  } else {
    archive.writeRun({0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03,
                      0x00, 0x00, 0x00, 0x00});
    if (!script_->empty()) {
      script_->write(archive);
    } else {
      // The filler for an empty script differs by format: 12 zero bytes here, a single one in the
      // newer layout.
      archive.writeZeros(12);
    }
    archive.writeCountedText(name_);
    archive.writeRun({0x01, 0x00, 0x00, 0x00, 0x00});
  }
  return archive.size() - start;
}

}  // namespace quillora
