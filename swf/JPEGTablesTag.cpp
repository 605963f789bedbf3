/*
 * Carries the shared JPEG tables through as raw bytes, without parsing them.
 */
#include "swf/JPEGTablesTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t JPEGTablesTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  tables_.clear();
  // The test also keeps a negative length from turning into a huge unsigned count.
  if (tagLength_ > 0) reader.readBytes(static_cast<uint32_t>(tagLength_), tables_);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t JPEGTablesTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, static_cast<uint32_t>(tables_.size()), false);
  buffer.appendBytes(tables_);
  return buffer.size() - before;
}

}  // namespace quillora
