/*
 * Carries a video stream definition between its ten-byte body and the fields; both directions keep
 * the same field order, and each returns its byte count, which for writing includes the header.
 */
#include "swf/DefineVideoStreamTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t DefineVideoStreamTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  id_ = reader.readU16();
  frameCount_ = reader.readU16();
  width_ = reader.readU16();
  height_ = reader.readU16();
  videoFlags_ = reader.readU8();
  codecId_ = reader.readU8();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t DefineVideoStreamTag::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // Four 16-bit fields and two single bytes: 4 x 2 + 2 = 10.
  writeTagHeader(buffer, 10, false);
  buffer.writeU16(id_);
  buffer.writeField(frameCount_, kCount16Field);
  buffer.writeU16(width_);
  buffer.writeU16(height_);
  buffer.writeU8(videoFlags_);
  buffer.writeU8(codecId_);
  return buffer.size() - before;
}

}  // namespace quillora
