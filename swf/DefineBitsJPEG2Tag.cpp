#include "swf/DefineBitsJPEG2Tag.h"

#include "swf/JpegMarkers.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

DefineBitsJPEG2Tag::DefineBitsJPEG2Tag(uint16_t id, std::span<const uint8_t> bytes)
    : SwfCharacterTag(id), jpeg_(bytes.begin(), bytes.end()) {}

void DefineBitsJPEG2Tag::setData(uint16_t id, std::span<const uint8_t> bytes) {
  setId(id);
  jpeg_.assign(bytes.begin(), bytes.end());
}

uint32_t DefineBitsJPEG2Tag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  setId(reader.readU16());
  jpeg_.clear();
  if (tagLength_ == 0) {
    // Such streams carry their tables and their image each ended by its own marker.
    readJpegThroughEndMarkers(reader, 2, jpeg_);
  } else if (tagLength_ > 2) {
    reader.readBytes(static_cast<uint32_t>(tagLength_ - 2), jpeg_);
  }
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t DefineBitsJPEG2Tag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, static_cast<uint32_t>(jpeg_.size()) + 2, false);
  buffer.writeU16(getId());
  buffer.appendBytes(jpeg_);
  return buffer.size() - before;
}

}  // namespace quillora
