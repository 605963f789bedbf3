/*
 * Converts one button character to and from its file form. The two directions are not mirror
 * images: write emits the states byte, while read starts after it, because the button tests that
 * byte for the 0 that ends its list.
 */
#include "swf/ButtonRecord.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void ButtonRecord::write(SwfOutputBuffer& buffer, bool withColorTransform) const {
  buffer.writeU8(states);
  buffer.writeU16(characterId);
  buffer.writeU16(depth);
  if (matrix) matrix->write(buffer);
  if (!withColorTransform) return;
  // The colour transform starts on a byte boundary, where read looks for it after its own
  // alignByte.
  buffer.flushBits();
  if (colorTransform) colorTransform->write(buffer);
  buffer.flushBits();
}

void ButtonRecord::read(SwfReader& reader, bool withColorTransform) {
  characterId = reader.readU16();
  depth = reader.readU16();
  reader.alignByte();
  matrix = std::make_unique<SwfMatrix>();
  matrix->read(reader);
  if (!withColorTransform) return;
  reader.alignByte();
  colorTransform = std::make_unique<SwfColorTransformWithAlpha>();
  colorTransform->read(reader);
  reader.alignByte();
}

}  // namespace quillora
