#include "swf/DefineBitsTag.h"

#include "swf/JpegMarkers.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void DefineBitsTag::copyFrom(const DefineBitsTag& other) {
  if (this == &other) return;
  setId(other.getId());
  jpeg_ = other.jpeg_;
}

void DefineBitsTag::setData(uint16_t id, std::span<const uint8_t> bytes) {
  setId(id);
  jpeg_.assign(bytes.begin(), bytes.end());
}

uint32_t DefineBitsTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  setId(reader.readU16());
  jpeg_.clear();
  if (tagLength_ == 0) {
    readJpegThroughEndMarkers(reader, 1, jpeg_);
  } else if (tagLength_ > 2) {
    reader.readBytes(static_cast<uint32_t>(tagLength_ - 2), jpeg_);
  }
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t DefineBitsTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, static_cast<uint32_t>(jpeg_.size()) + 2, false);
  buffer.writeU16(getId());
  buffer.appendBytes(jpeg_);
  return buffer.size() - before;
}

}  // namespace quillora
