/*
 * Builds a button instance and serialises it as one run of bytes. The constructor allocates the
 * matrix, colour transform and script, so write can follow those pointers unchecked. The record
 * has one fixed order: matrix, colour transform, symbol id, then the script or a filler.
 */
#include "fla/CPicButton.h"

#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"
#include "foundation/util/Conversions.h"

namespace quillora {

CPicButton::CPicButton(FlaFormat format)
    : format_(format),
      matrix_(std::make_unique<FlaMatrix>()),
      colorTransform_(std::make_unique<FlaColorTransform>()),
      script_(std::make_unique<FlaScript>(format)),
      color_(packRgba(255, 255, 255, 255)) {}

}  // namespace quillora

namespace quillora {

uint32_t CPicButton::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeRun({0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x08});
  matrix_->write(archive);
  archive.writeRun({0x00, 0x00, 0x00, 0x00, 0x01});
  colorTransform_->write(archive);
  archive.writeRun({0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
  archive.writeUInt16(symbolId_);
  archive.writeRun({0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00,
                    0x00, 0x00, 0x00});
  // The event value reaches the archive only through the script writer; without a script it is not
  // passed on.
  if (!script_->empty()) {
    script_->writeForButton(archive, eventValue_);
  } else {
    archive.writeRun({0x02, 0x00, 0x00, 0x00});
  }
  archive.writeByte(0x00);
  return archive.size() - start;
}

}  // namespace quillora
