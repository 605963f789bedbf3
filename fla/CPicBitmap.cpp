/*
 * Writes a bitmap instance as a fixed run of bytes chosen by format, two constant values and the
 * instance number, which is drawn from a shared counter on construction.
 */
#include "fla/CPicBitmap.h"

#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"

namespace quillora {

CPicBitmap::CPicBitmap(FlaFormat format)
    : format_(format), number_(FlaCounters::takeNext(flaCounters().bitmapInstance)) {}

}  // namespace quillora

namespace quillora {

uint32_t CPicBitmap::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  if (format_ == FlaFormat::V7) {
    archive.writeRun({0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0x01, 0x00,
                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00});
  } else {
    archive.writeRun({0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x01, 0x04, 0x00, 0x01, 0x00,
                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00});
  }
  archive.writeInt32(firstValue_);
  archive.writeInt32(secondValue_);
  // The field holds 16 bits, so only the low half of the number is kept: 65537 is written as 1.
  archive.writeUInt16(static_cast<uint32_t>(number_) & 0xFFFF);
  if (format_ == FlaFormat::V7) archive.writeByte(0x00);
  return archive.size() - start;
}

}  // namespace quillora
