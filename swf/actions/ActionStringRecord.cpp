/*
 * Converts a record's single string between its stored bytes and decoded text, according to the
 * movie version.
 */
#include "swf/actions/ActionStringRecord.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

uint32_t ActionStringRecord::readText(SwfReader& reader, std::string& text) {
  const int64_t start = reader.position();
  // The length is not needed, because the zero byte ends the text.
  reader.readU16();
  std::string raw;
  reader.readString(raw, 0);
  text = decodeSwfText(raw, reader.version());
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionStringRecord::writeText(SwfOutputBuffer& buffer, const std::string& text) const {
  const std::string bytes = encodeSwfText(text, buffer.version());
  const uint32_t before = buffer.size();
  // Measured on the encoded bytes, whose number can differ from that of the decoded text.
  writeLongHeader(buffer, bytes.size() + 1);
  buffer.writeString(bytes);
  buffer.writeU8(0);
  return buffer.size() - before;
}

}  // namespace quillora
