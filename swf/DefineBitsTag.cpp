/*
 * Holds one JPEG image as raw bytes, leaving the body layout to the JPEG helpers shared with
 * DefineBitsJPEG2.
 */
#include "swf/DefineBitsTag.h"

#include "swf/JpegMarkers.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void DefineBitsTag::copyFrom(const DefineBitsTag& other) {
  if (this == &other) return;
  setId(other.getId());
  // The tag length is not copied, as it only guides reading.
  jpeg_ = other.jpeg_;
}

void DefineBitsTag::setData(uint16_t id, std::span<const uint8_t> bytes) {
  setId(id);
  jpeg_.assign(bytes.begin(), bytes.end());
}

uint32_t DefineBitsTag::read(SwfReader& reader) {
  uint16_t id = 0;
  // With a tag length of 0, the 1 ends the image at its first end-of-image marker.
  const uint32_t consumed = readJpegTagBody(reader, tagLength_, 1, id, jpeg_);
  setId(id);
  return consumed;
}

uint32_t DefineBitsTag::write(SwfOutputBuffer& buffer) { return writeJpegTag(*this, buffer, getId(), jpeg_); }

}  // namespace quillora
