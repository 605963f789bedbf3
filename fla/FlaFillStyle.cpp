/*
 * Serialises a fill as its colour and type, followed for gradients and bitmaps by a matrix and the
 * data that type needs.
 */
#include "fla/FlaFillStyle.h"

#include <algorithm>

#include "fla/FlaArchive.h"
#include "foundation/util/Conversions.h"

namespace quillora {

FlaFillStyle::FlaFillStyle(uint8_t type) : color_(packRgba(0, 0, 0, 255)), type_(type) {}

}  // namespace quillora

namespace quillora {

uint32_t FlaFillStyle::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeUInt32(color_);
  archive.writeUInt16(type_);
  if (type_ == kLinearGradient || type_ == kRadialGradient || type_ == kBitmap) {
    (matrix_ ? *matrix_ : FlaMatrix()).write(archive);
    if (type_ == kBitmap) {
      archive.writeUInt16(bitmapId_);
    } else if (gradient_) {
      gradient_->write(archive);
    } else {
      // A lone zero count is what an empty gradient writes, so the record stays complete.
      archive.writeByte(0);
    }
  }
  return archive.size() - start;
}

}  // namespace quillora
