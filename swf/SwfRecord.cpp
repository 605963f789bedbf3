#include "swf/SwfRecord.h"

#include "swf/SwfOutputBuffer.h"

namespace quillora {

// The long form's 32 bits hold every tag by construction: a longer one would make the movie
// longer than the 32-bit length of its header, which the file writer refuses.
std::vector<uint8_t> tagHeaderBytes(uint16_t code, uint32_t bodyLength, bool forceLong) {
  const uint16_t codeField = static_cast<uint16_t>(code << 6);
  if (bodyLength <= 62 && !forceLong) {
    const uint16_t word = static_cast<uint16_t>(codeField | bodyLength);
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
  }
  const uint16_t word = static_cast<uint16_t>(codeField | 0x3F);
  return {static_cast<uint8_t>(word),       static_cast<uint8_t>(word >> 8),
          static_cast<uint8_t>(bodyLength),  static_cast<uint8_t>(bodyLength >> 8),
          static_cast<uint8_t>(bodyLength >> 16), static_cast<uint8_t>(bodyLength >> 24)};
}

std::vector<uint8_t> SwfTag::tagHeaderBytes(uint32_t bodyLength, bool forceLong) const {
  return quillora::tagHeaderBytes(tagCode(), bodyLength, forceLong);
}

void SwfTag::writeTagHeader(SwfOutputBuffer& buffer, uint32_t bodyLength, bool forceLong) const {
  buffer.appendBytes(tagHeaderBytes(bodyLength, forceLong));
}

uint32_t SwfTag::writeTagWithBody(SwfOutputBuffer& buffer, SwfOutputBuffer& body, bool forceLong) const {
  const uint32_t before = buffer.size();
  writeTagHeader(buffer, body.size(), forceLong);
  buffer.append(body);
  return buffer.size() - before;
}

}  // namespace quillora
