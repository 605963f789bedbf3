#include "foundation/util/Utf8Prefix.h"

#include <cstdint>

namespace quillora {

std::string_view utf8Prefix(std::string_view text, size_t size) {
  if (text.size() <= size) return text;
  // A continuation byte (10xxxxxx) at the cut means the character began before it.
  while (size > 0 && (static_cast<uint8_t>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size);
}

namespace {

bool startsCharacter(char byte) {
  return (static_cast<uint8_t>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string utf8ShortenedInTheMiddle(std::string_view text, size_t maxCharacters) {
  size_t characters = 0;
  for (char byte : text) characters += startsCharacter(byte) ? 1 : 0;
  if (characters <= maxCharacters) return std::string(text);
  if (maxCharacters == 0) return {};
  // The end names the file, so it keeps the larger half.
  const size_t kept = maxCharacters - 1;
  const size_t head = kept / 2, tail = kept - head;
  size_t headEnd = 0;
  for (size_t seen = 0; headEnd < text.size(); ++headEnd) {
    if (startsCharacter(text[headEnd]) && seen++ == head) break;
  }
  size_t tailStart = text.size();
  for (size_t seen = 0; tailStart > 0 && seen < tail;) {
    --tailStart;
    if (startsCharacter(text[tailStart])) ++seen;
  }
  return std::string(text.substr(0, headEnd)) + "\xE2\x80\xA6" + std::string(text.substr(tailStart));
}

}  // namespace quillora
