/*
 * Reads and writes the URL and asset list of an import tag, and renumbers the imported characters.
 */
#include "swf/ImportAssetsTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ImportAssetsTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  url_.clear();
  reader.readString(url_, 0);
  AssetEntry::readList(reader, assets_);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ImportAssetsTag::write(SwfOutputBuffer& buffer) {
  // The body is built in its own buffer first, so that its size is known when the tag is written
  // around it.
  SwfOutputBuffer body(buffer.version());
  body.writeString(url_);
  body.writeU8(0);
  AssetEntry::writeList(body, assets_);
  return writeTagWithBody(buffer, body);
}

void ImportAssetsTag::shiftIds(int32_t characterOffset, int32_t, int32_t) {
  for (auto& asset : assets_) asset->characterId += characterOffset;
}

}  // namespace quillora
