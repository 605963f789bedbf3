#include "swf/DefineBitsJPEG3Tag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t DefineBitsJPEG3Tag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  setId(reader.readU16());
  alphaOffset_ = reader.readU32();
  jpeg_.clear();
  alpha_.clear();
  reader.readBytes(alphaOffset_, jpeg_);
  // Counted in 64 bits: an offset beyond the body must not wrap into a huge alpha length.
  const int64_t alphaLength = int64_t{reader.tagLength()} - 6 - int64_t{alphaOffset_};
  if (alphaLength > 0) reader.readBytes(static_cast<uint32_t>(alphaLength), alpha_);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t DefineBitsJPEG3Tag::write(SwfOutputBuffer& buffer) {
  // Fits by construction: images are read up to 64 MiB, far below what 32 bits count.
  alphaOffset_ = static_cast<uint32_t>(jpeg_.size());
  const uint32_t bodyLength = 6 + alphaOffset_ + static_cast<uint32_t>(alpha_.size());
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, bodyLength, false);
  buffer.writeU16(getId());
  buffer.writeU32(alphaOffset_);
  buffer.appendBytes(jpeg_);
  buffer.appendBytes(alpha_);
  return buffer.size() - before;
}

}  // namespace quillora
