/*
 * Serialises one id-and-name pair, or a counted run of them, in the same layout for reading and
 * writing: a 16-bit id, then the name closed by a zero byte.
 */
#include "swf/AssetEntry.h"

#include <algorithm>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t AssetEntry::read(SwfReader& reader) {
  // The size returned is the distance the reader moved, so it includes the id and whatever
  // readString consumed.
  const int64_t start = reader.position();
  characterId = reader.readU16();
  name.clear();
  reader.readString(name, 0);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t AssetEntry::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // The cast keeps the low 16 bits: an id of 65537 is written as 1.
  buffer.writeU16(static_cast<uint16_t>(characterId));
  buffer.writeString(name);
  buffer.writeU8(0);
  return buffer.size() - before;
}

void AssetEntry::writeList(SwfOutputBuffer& buffer, const List& assets) {
  buffer.writeField(assets.size(), kCount16Field);
  for (const auto& asset : assets) asset->write(buffer);
}

void AssetEntry::readList(SwfReader& reader, List& assets) {
  assets.clear();
  const uint16_t count = reader.readU16();
  // Every entry read consumes at least one byte while any are left, so this ends.
  for (uint16_t i = 0; i < count && reader.bytesLeft() > 0; ++i) {
    auto entry = std::make_unique<AssetEntry>();
    entry->read(reader);
    assets.push_back(std::move(entry));
  }
}

}  // namespace quillora
