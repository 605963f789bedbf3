/*
 * Stores an outline style as ten bytes: four of colour, two of width and four of zero.
 */
#include "fla/FlaLineStyle.h"

#include "fla/FlaArchive.h"

namespace quillora {

uint32_t FlaLineStyle::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeUInt32(color_);
  archive.writeUInt16(static_cast<uint32_t>(width_));
  archive.writeInt32(0);
  return archive.size() - start;
}

}  // namespace quillora
