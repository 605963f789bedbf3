/*
 * Moves a text field between memory and its tag body, whose optional parts are announced by a
 * 16-bit flag word. read() and write() must walk the same order: id, bounds, flags, font, colour,
 * maximum length, layout, then the two texts. Both send the texts through the terminated helpers,
 * which convert them by the movie's version.
 */
#include "swf/DefineEditTextTag.h"

#include <string_view>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

namespace {

// c_str() cuts the text at its first NUL: a text of ab, NUL, cd goes out as ab and one 0, so no
// leftover bytes are taken for the next field.
void writeTerminated(SwfOutputBuffer& body, const std::string& text) {
  const std::string_view upToNul(text.c_str());
  body.writeString(encodeSwfText(upToNul, body.version()));
  body.writeU8(0);
}

std::string readTerminated(SwfReader& reader) {
  std::string raw;
  reader.readString(raw, 0);
  return decodeSwfText(raw, reader.version());
}

}  // namespace

void DefineEditTextTag::reset() {
  setId(1);
  bounds_.reset();
  fontHeight = 100;
  textColor_.reset();
  maxLength = 0;
  alignment = alignLeft;
  leftMargin = rightMargin = indent = leading = 0;
  variableName.clear();
  initialText.clear();
  flags = 0;
}

void DefineEditTextTag::clear() {
  bounds_.reset();
  textColor_.reset();
}

void DefineEditTextTag::set(uint16_t id, std::unique_ptr<SwfRgba> color, std::string variable) {
  // Must come first: it zeroes the flags, and setTextColor then raises the colour flag, for a null
  // colour too.
  reset();
  setId(id);
  setTextColor(std::move(color));
  variableName = std::move(variable);
}

void DefineEditTextTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
  SwfCharacterTag::shiftIds(characterOffset, depthOffset, frameOffset);
  // Id 0 stands for no font and has to remain 0: with an offset of 10, 5 becomes 15 and 0 stays.
  if (fontId != 0) fontId = static_cast<uint16_t>(fontId + characterOffset);
}

uint32_t DefineEditTextTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer body(buffer.version());
  body.writeU16(getId());
  if (bounds_) {
    bounds_->write(body);
  } else {
    SwfRect().write(body);
  }
  // The mask works on a copy, so the stored flags stay. Without it a raised flag with no colour
  // would dereference null below; 0x8400 is then written as 0x8000.
  uint16_t written = flags;
  if (!textColor_) written &= static_cast<uint16_t>(~hasTextColorFlag);
  // High byte first, as read() joins them: 0x8500 goes out as 85 00.
  body.writeU8(static_cast<uint8_t>(written >> 8));
  body.writeU8(static_cast<uint8_t>(written));
  if (written & hasFontFlag) {
    body.writeU16(fontId);
    body.writeU16(fontHeight);
  }
  if (written & hasTextColorFlag) textColor_->write(body);
  if (written & hasMaxLengthFlag) body.writeU16(maxLength);
  if (written & hasLayoutFlag) {
    body.writeU8(alignment);
    body.writeU16(leftMargin);
    body.writeU16(rightMargin);
    body.writeU16(indent);
    body.writeU16(leading);
  }
  writeTerminated(body, variableName);
  if (written & hasTextFlag) writeTerminated(body, initialText);
  return writeTagWithBody(buffer, body);
}

uint32_t DefineEditTextTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  clear();
  setId(reader.readU16());
  bounds_ = std::make_unique<SwfRect>();
  bounds_->read(reader);
  const uint8_t high = reader.readU8();
  const uint8_t low = reader.readU8();
  const auto fileFlags = static_cast<uint16_t>(high << 8 | low);
  flags = fileFlags;
  fontId = fontHeight = 0;
  if (fileFlags & hasFontFlag) {
    fontId = reader.readU16();
    fontHeight = reader.readU16();
    // 0x0100 becomes 0x0120, so writing this field back emits nine layout bytes even where the
    // file had none.
    flags |= hasLayoutFlag;
  }
  if (fileFlags & hasTextColorFlag) {
    textColor_ = std::make_unique<SwfRgba>();
    textColor_->read(reader);
  }
  maxLength = (fileFlags & hasMaxLengthFlag) ? reader.readU16() : 0;
  // The layout block is there only when the file says so: a layout gained from the font
  // keeps its zeros rather than taking the variable name's bytes.
  alignment = alignLeft;
  leftMargin = rightMargin = indent = leading = 0;
  if (fileFlags & hasLayoutFlag) {
    alignment = reader.readU8();
    leftMargin = reader.readU16();
    rightMargin = reader.readU16();
    indent = reader.readU16();
    leading = reader.readU16();
  }
  variableName = readTerminated(reader);
  // Without its flag the text is emptied, so nothing from an earlier read remains.
  initialText = (fileFlags & hasTextFlag) ? readTerminated(reader) : std::string();
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
