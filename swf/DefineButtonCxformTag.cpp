/*
 * Reads and writes a button id followed by one bit-packed colour transform.
 */
#include "swf/DefineButtonCxformTag.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t DefineButtonCxformTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer body(buffer.version());
  body.writeU16(id_);
  colorTransform_->write(body);
  // Completes the last partly filled byte before the body is measured and appended; read skips the
  // same padding with alignByte.
  body.flushBits();
  return writeTagWithBody(buffer, body);
}

uint32_t DefineButtonCxformTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  id_ = reader.readU16();
  colorTransform_->reset();
  colorTransform_->read(reader);
  reader.alignByte();
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
