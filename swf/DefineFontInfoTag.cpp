/*
 * Fills, reads and writes a font's name, flags and character codes. codesAreWide_ records where
 * the codes came from: set() clears it for code-page bytes, read() takes it from the flags, and
 * write() consults it to decide whether a code still needs converting.
 */
#include "swf/DefineFontInfoTag.h"

#include <string>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

DefineFontInfoTag::DefineFontInfoTag(uint16_t id, std::string fontName, std::string_view codeText,
                                     uint8_t fontFlags) {
  set(id, std::move(fontName), codeText, fontFlags);
}

void DefineFontInfoTag::set(uint16_t id, std::string fontName, std::string_view codeText, uint8_t fontFlags) {
  fontId = id;
  name = std::move(fontName);
  flags = fontFlags;
  codes.clear();
  // The cast keeps codes within 0 to 255; where char is signed, byte 0x97 would otherwise be
  // stored as 0xFF97.
  for (char c : codeText) codes.push_back(static_cast<uint8_t>(c));
  codesAreWide_ = false;
}

uint32_t DefineFontInfoTag::write(SwfOutputBuffer& buffer) {
  const uint8_t v = buffer.version();
  SwfOutputBuffer body(v);
  body.writeU16(fontId);
  const std::string fullName = appendId ? name + std::to_string(fontId) : name;
  const std::string nameBytes = encodeSwfText(fullName, v);
  body.writeField(nameBytes.size(), kCount8Field);
  body.writeString(nameBytes);
  body.writeU8(flags);
  writeLanguageCode(body);
  const bool wide = (flags & wideCodesFlag) != 0;
  for (uint16_t code : codes) {
    if (wide) {
      // Codes read as 16-bit pass through unchanged, as does anything above 0xFF, which cannot be
      // a code-page byte.
      const bool character = !codesAreWide_ && code <= 0xFF;
      body.writeU16(character ? swfCharacterCode(static_cast<uint8_t>(code), v) : code);
    } else {
      body.writeU8(static_cast<uint8_t>(code));
    }
  }
  return writeTagWithBody(buffer, body);
}

uint32_t DefineFontInfoTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  codes.clear();
  name.clear();
  // A name read is whole: nothing more is appended to it when written back.
  appendId = false;
  fontId = reader.readU16();
  const uint8_t nameLength = reader.readU8();
  if (nameLength != 0) {
    std::string raw;
    reader.readString(raw, nameLength);
    name = decodeSwfText(raw, reader.version());
  }
  flags = reader.readU8();
  readLanguageCode(reader);
  codesAreWide_ = (flags & wideCodesFlag) != 0;
  // The code table runs to the end of the tag.
  const int64_t count = codesAreWide_ ? reader.bytesLeft() / 2 : reader.bytesLeft();
  // An odd byte left after 16-bit codes stays unread: 7 bytes give 3 codes, and the returned size
  // leaves the last byte out.
  codes.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) codes.push_back(codesAreWide_ ? reader.readU16() : reader.readU8());
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
