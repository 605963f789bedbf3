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
  // Such streams carry their tables and their image each ended by its own marker.
  uint16_t id = 0;
  const uint32_t consumed = readJpegTagBody(reader, tagLength_, 2, id, jpeg_);
  setId(id);
  return consumed;
}

uint32_t DefineBitsJPEG2Tag::write(SwfOutputBuffer& buffer) { return writeJpegTag(*this, buffer, getId(), jpeg_); }

}  // namespace quillora
