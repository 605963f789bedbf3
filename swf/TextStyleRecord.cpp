/*
 * Moves a text style to and from bytes, with a flag byte deciding which fields are present. Font
 * id and height share one flag although colour and offsets lie between them.
 */
#include "swf/TextStyleRecord.h"

#include "swf/StyleColor.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t TextStyleRecord::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // Built afresh, leaving flags as it is: flags of 0x80 with yOffset 40 and no colour write 0x82.
  uint8_t written = recordTypeFlag | (flags & reservedFlags) | (flags & hasFontFlag);
  if ((flags & hasColorFlag) && color) written |= hasColorFlag;
  if ((flags & hasYOffsetFlag) || yOffset != 0) written |= hasYOffsetFlag;
  if ((flags & hasXOffsetFlag) || xOffset != 0) written |= hasXOffsetFlag;
  buffer.writeU8(written);
  if (written & hasFontFlag) buffer.writeU16(fontId);
  if (written & hasColorFlag) writeStyleColor(buffer, *color, !rgbColors_);
  if (written & hasXOffsetFlag) buffer.writeS16(xOffset);
  if (written & hasYOffsetFlag) buffer.writeS16(yOffset);
  if (written & hasFontFlag) buffer.writeU16(height);
  return buffer.size() - before;
}

// The count leaves out the flag byte: a record with just a font writes 5 bytes and reads 4. Absent
// fields are reset, so a reused record keeps no old values.
uint32_t TextStyleRecord::read(SwfReader& reader) {
  const int64_t start = reader.position();
  fontId = (flags & hasFontFlag) ? reader.readU16() : 0;
  color.reset();
  if (flags & hasColorFlag) color = readStyleColor(reader, !rgbColors_);
  xOffset = (flags & hasXOffsetFlag) ? reader.readS16() : 0;
  yOffset = (flags & hasYOffsetFlag) ? reader.readS16() : 0;
  height = (flags & hasFontFlag) ? reader.readU16() : 0;
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
