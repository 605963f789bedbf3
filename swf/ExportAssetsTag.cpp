/*
 * Reads, writes and renumbers a list of exported characters, leaving the list's file format to
 * AssetEntry.
 */
#include "swf/ExportAssetsTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ExportAssetsTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  AssetEntry::readList(reader, assets_);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ExportAssetsTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer body(buffer.version());
  AssetEntry::writeList(body, assets_);
  return writeTagWithBody(buffer, body);
}

// Only character ids occur in this tag, so the depth and frame offsets are ignored.
void ExportAssetsTag::shiftIds(int32_t characterOffset, int32_t, int32_t) {
  for (auto& asset : assets_) asset->characterId += characterOffset;
}

// With three assets, index 1 inserts before the second, and 3 or more appends.
void ExportAssetsTag::addAsset(std::unique_ptr<AssetEntry> entry, size_t index) {
  if (!entry) return;
  if (index < assets_.size())
    assets_.insert(assets_.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
  else
    assets_.push_back(std::move(entry));
}

}  // namespace quillora
