/*
 * Builds a numbered page with its own timeline and writes the page's entry. Both names are derived
 * from the number, so page 2 gets "Scene 2" and "Page 2". The entry holds the names and the low
 * byte of the archive version among fixed runs; the timeline is not written here.
 */
#include "fla/CPicPage.h"

#include "fla/FlaArchive.h"
#include "fla/FlaContentsRuns.h"

namespace quillora {

CPicPage::CPicPage(int32_t number, FlaFormat format)
    : format_(format),
      number_(number),
      timeline_(std::make_unique<FlaTimeline>(format)),
      sceneName_("Scene " + std::to_string(number)),
      pageName_("Page " + std::to_string(number)) {}

}  // namespace quillora

namespace quillora {

uint32_t CPicPage::writeEntry(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeByte(0x16);
  archive.writeWideShort(pageName_);
  archive.writeWideMarker();
  archive.writeWideShort(sceneName_);
  archive.writeHexRun("5x00 FF FE FF 00 01 3x00");
  archive.writeByte(static_cast<uint32_t>(archive.archiveVersion()) & 0xFF);
  archive.writeHexRun(fla_runs::kPageEntryHead);
  archive.writeHexRun(fla_runs::kPageEntryTail);
  return archive.size() - start;
}

}  // namespace quillora
