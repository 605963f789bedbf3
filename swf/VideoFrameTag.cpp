/*
 * Carries a video frame as two 16-bit ids and a block of bytes it does not interpret.
 */
#include "swf/VideoFrameTag.h"

#include <vector>

#include "swf/SwfReader.h"

namespace quillora {

uint32_t VideoFrameTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  streamId_ = reader.readU16();
  frameNumber_ = reader.readU16();
  data_.reset();
  // Without this test a length of 3 would wrap in the unsigned subtraction to over four billion.
  if (bodyLength_ > 4) {
    // readBytes stops at the readable region, so a length that claims more than the
    // file holds allocates only what is there.
    std::vector<uint8_t> bytes;
    reader.readBytes(bodyLength_ - 4, bytes);
    data_ = std::make_unique<SwfOutputBuffer>(4);
    data_->appendBytes(bytes);
  }
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t VideoFrameTag::write(SwfOutputBuffer& buffer) {
  // Measured from the data, not bodyLength_, since setData() may have replaced what was read.
  const uint32_t dataSize = data_ ? static_cast<uint32_t>(data_->bytes().size()) : 0;
  // The header takes at most 6 bytes and the ids 4, so ten more than the data covers the tag.
  buffer.reserve(buffer.size() + dataSize + 10);
  SwfOutputBuffer body(buffer.version());
  body.writeU16(streamId_);
  body.writeU16(frameNumber_);
  if (data_) body.append(*data_);
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, 4 + dataSize, false);
  buffer.append(body);
  buffer.flushBits();
  return buffer.size() - before;
}

void VideoFrameTag::shiftIds(int32_t characterOffset, int32_t, int32_t) {
  streamId_ = static_cast<uint16_t>(streamId_ + characterOffset);
}

}  // namespace quillora
