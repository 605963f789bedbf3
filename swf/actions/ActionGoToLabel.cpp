/*
 * Reads and writes the label as raw zero-terminated bytes, without converting its text encoding.
 * The payload counts the terminator: "intro" takes 6 bytes, or 9 with the code and length.
 */
#include "swf/actions/ActionGoToLabel.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t ActionGoToLabel::read(SwfReader& reader) {
  const int64_t start = reader.position();
  reader.readU16();
  label.clear();
  reader.readString(label, 0);
  return static_cast<uint32_t>(reader.position() - start);
}

uint32_t ActionGoToLabel::write(SwfOutputBuffer& buffer) {
  writeLongHeader(buffer, static_cast<uint16_t>(label.size() + 1));
  buffer.writeString(label);
  buffer.writeU8(0);
  return size();
}

}  // namespace quillora
