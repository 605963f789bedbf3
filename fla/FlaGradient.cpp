#include "fla/FlaGradient.h"

#include <algorithm>

#include "fla/FlaArchive.h"

namespace quillora {

void FlaGradient::addEntry(std::unique_ptr<FlaGradientEntry> entry) {
  if (entry) entries_.push_back(std::move(entry));
}

}  // namespace quillora

namespace quillora {

uint32_t FlaGradient::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  // The count is one byte; stops beyond 255 are not written rather than miscounted.
  const size_t count = std::min<size_t>(entries_.size(), 255);
  archive.writeByte(static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    archive.writeByte(static_cast<uint32_t>(entries_[i]->ratio()) & 0xFF);
    archive.writeUInt32(entries_[i]->color());
  }
  return archive.size() - start;
}

}  // namespace quillora
