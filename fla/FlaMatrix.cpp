/*
 * Stores a transform as 24 bytes, with both skews between the scales, whereas the struct declares
 * scaleY right after scaleX.
 */
#include "fla/FlaMatrix.h"

#include "fla/FlaArchive.h"

namespace quillora {

uint32_t FlaMatrix::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeInt32(scaleX);
  archive.writeInt32(rotateSkew0);
  archive.writeInt32(rotateSkew1);
  archive.writeInt32(scaleY);
  archive.writeInt32(translateX);
  archive.writeInt32(translateY);
  return archive.size() - start;
}

}  // namespace quillora
