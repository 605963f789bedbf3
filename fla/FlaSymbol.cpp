/*
 * Gives a library symbol its number, default name and timeline, and writes its entry in one of two
 * layouts chosen by the format. The entry holds the symbol's names, id and kind among fixed byte
 * runs; the timeline's layers are not part of it.
 */
#include "fla/FlaSymbol.h"

#include "fla/FlaArchive.h"
#include "fla/FlaContentsRuns.h"
#include "fla/FlaCounters.h"

namespace quillora {

// Members initialize in declaration order, so id_ must stay declared before name_, which is built
// from it.
FlaSymbol::FlaSymbol(FlaFormat format)
    : format_(format),
      timeline_(std::make_unique<FlaTimeline>(format)),
      id_(FlaCounters::takeNext(flaCounters().symbol)),
      name_("Symbol " + std::to_string(id_)) {}

}  // namespace quillora

namespace quillora {

uint32_t FlaSymbol::writeEntry(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  // Built from the id rather than name_, so renaming the symbol leaves its stream name unchanged.
  const std::string streamName = "Symbol " + std::to_string(id_);
  if (format_ == FlaFormat::V7) {
    archive.writeByte(0x16);
    archive.writeWideShort(streamName);
    archive.writeWideMarker();
    archive.writeWideShort(name_);
    archive.writeUInt16(getId());
    archive.writeRun({0x00, 0x00});
    archive.writeByte(kind_);
    archive.writeHexRun(
        "FF FE FF 00 01 3x00 06 3x00 01 11x00 01 3x00 37 41 34 44 1E 7x00 05 4x00 FF FE FF 00 FF FE "
        "FF 00 FF FE FF 00 00 02 3x00 FF FE FF 00 FF FE FF");
    archive.writeWideShort(streamName);
    archive.writeHexRun("8x00 01 7x00 FF FF FF FF 00 37 41 34 44");
    archive.writeHexRun(fla_runs::kPageEntryTail);
  } else {
    archive.writeByte(0x0C);
    archive.writeCountedText(streamName);
    archive.writeCountedText(name_);
    archive.writeInt32(id_);
    archive.writeByte(kind_);
    archive.writeHexRun(
        "00 01 3x00 05 3x00 01 11x00 01 3x00 42 82 76 3D 04 14x00 42 82 76 3D 00 00 01 4x00 01 "
        "10x00");
  }
  return archive.size() - start;
}

}  // namespace quillora
