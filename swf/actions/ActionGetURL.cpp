/*
 * Converts the URL and target between the movie's text encoding and the strings held in memory. On
 * reading, the two terminators delimit the strings and the stored length is only stepped over.
 */
#include "swf/actions/ActionGetURL.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

uint32_t ActionGetURL::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  std::string rawUrl;
  std::string rawTarget;
  reader.readString(rawUrl, 0);
  reader.readString(rawTarget, 0);
  url = decodeSwfText(rawUrl, reader.version());
  target = decodeSwfText(rawTarget, reader.version());
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionGetURL::write(SwfOutputBuffer& buffer) {
  // Both strings are encoded before the header is written, because the length must count the
  // encoded bytes. For "a.swf" and "_top" it is 5 + 4 + 2 terminators = 11, giving a 14-byte
  // record.
  const std::string urlBytes = encodeSwfText(url, buffer.version());
  const std::string targetBytes = encodeSwfText(target, buffer.version());
  const uint32_t before = buffer.size();
  writeLongHeader(buffer, urlBytes.size() + targetBytes.size() + 2);
  buffer.writeString(urlBytes);
  buffer.writeU8(0);
  buffer.writeString(targetBytes);
  buffer.writeU8(0);
  return buffer.size() - before;
}

}  // namespace quillora
