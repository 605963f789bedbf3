#include "swf/SwfTextEncoding.h"

#include "foundation/util/Windows1252.h"

namespace quillora {

namespace {

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    // Windows-1252 has nothing beyond the basic plane.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

bool isContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes the sequence starting at `at`; returns its length, 0 when it is not valid UTF-8.
size_t decodeSequence(std::string_view bytes, size_t at, char32_t& codePoint) {
  const auto lead = static_cast<uint8_t>(bytes[at]);
  size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(bytes[at + i]);
    if (!isContinuation(next)) return 0;
    value = value << 6 | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

}  // namespace

std::string encodeSwfText(std::string_view text, uint8_t version, size_t maxBytes) {
  std::string out;
  if (!isUnicodeSwfVersion(version)) {
    out.assign(text.substr(0, maxBytes));
    return out;
  }
  for (char c : text) {
    const size_t before = out.size();
    appendUtf8(out, windows1252ToUnicode(static_cast<uint8_t>(c)));
    if (out.size() > maxBytes) {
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
    const size_t length = byte < 0x80 ? 0 : decodeSequence(bytes, at, codePoint);
    if (length == 0) {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    const auto mapped = unicodeToWindows1252(codePoint);
    out += mapped ? static_cast<char>(*mapped) : '?';
    at += length;
  }
  return out;
}

uint16_t swfCharacterCode(uint8_t character, uint8_t version) {
  return isUnicodeSwfVersion(version) ? static_cast<uint16_t>(windows1252ToUnicode(character)) : character;
}

}  // namespace quillora
