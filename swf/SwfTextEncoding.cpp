/*
 * Converts text between the program's code page and the form a movie stores, chosen by the movie's
 * version: a plain byte copy before version 6, a character-by-character mapping through Unicode
 * from then on.
 */
#include "swf/SwfTextEncoding.h"

#include "foundation/util/CodePage.h"
#include "foundation/util/Utf8.h"

namespace quillora {

std::string encodeSwfText(std::string_view text, uint8_t version, size_t maxBytes) {
  std::string out;
  if (!isUnicodeSwfVersion(version)) {
    out.assign(text.substr(0, maxBytes));
    return out;
  }
  const CodePage& page = codePage();
  for (char c : text) {
    const size_t before = out.size();
    appendUtf8(out, page.toUnicode(static_cast<uint8_t>(c)));
    if (out.size() > maxBytes) {
      // Takes the whole character back: with a limit of 4 and 3 bytes out, a two-byte character
      // would make 5, so the text ends at 3.
      out.resize(before);
      break;
    }
  }
  return out;
}

std::string decodeSwfText(std::string_view bytes, uint8_t version) {
  if (!isUnicodeSwfVersion(version)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<uint8_t>(bytes[at]);
    char32_t codePoint = 0;
    const size_t length = byte < 0x80 ? 0 : utf8Sequence(bytes, at, codePoint);
    // Both ASCII and an invalid sequence arrive here with length 0; stepping one byte keeps the
    // loop moving.
    if (length == 0) {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    const auto mapped = codePage().fromUnicode(codePoint);
    out += mapped ? static_cast<char>(*mapped) : '?';
    at += length;
  }
  return out;
}

uint16_t swfCharacterCode(uint8_t character, uint8_t version) {
  return isUnicodeSwfVersion(version) ? static_cast<uint16_t>(codePage().toUnicode(character)) : character;
}

}  // namespace quillora
