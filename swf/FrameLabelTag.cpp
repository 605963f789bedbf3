/*
 * Carries a frame's label between the stored string and the movie's text encoding, which the
 * buffer's or reader's version selects.
 */
#include "swf/FrameLabelTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

uint32_t FrameLabelTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  std::string raw;
  reader.readString(raw, 0);
  label_ = decodeSwfText(raw, reader.version());
  if (reader.version() >= 6) namedAnchor_ = reader.readU8();
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t FrameLabelTag::write(SwfOutputBuffer& buffer) {
  // The tag header states the body's length, so the body is built first in its own buffer.
  SwfOutputBuffer body(buffer.version());
  body.writeString(encodeSwfText(label_, body.version()));
  body.writeU8(0);
  if (body.version() >= 6) body.writeU8(namedAnchor_);
  return writeTagWithBody(buffer, body);
}

}  // namespace quillora
