#include "foundation/util/WxText.h"

#include "foundation/util/Windows1252.h"

namespace quillora {

wxString toWxString(std::string_view text) {
  wxString out;
  out.reserve(text.size());
  for (char c : text) out += wxUniChar(static_cast<unsigned>(windows1252ToUnicode(static_cast<uint8_t>(c))));
  return out;
}

std::string fromWxString(const wxString& text) {
  std::string out;
  out.reserve(text.length());
  for (wxUniChar c : text) {
    const auto byte = unicodeToWindows1252(static_cast<char32_t>(c.GetValue()));
    out += static_cast<char>(byte ? *byte : '?');
  }
  return out;
}

namespace {

// The length of the UTF-8 sequence at the position and its code point; 0 when the bytes
// there are no sequence.
size_t utf8Sequence(std::string_view text, size_t at, char32_t& codePoint) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

}  // namespace

wxString utf8ToWxString(std::string_view text) {
  wxString out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const size_t length = utf8Sequence(text, at, codePoint);
    if (length == 0) {
      out += wxUniChar(static_cast<unsigned>(windows1252ToUnicode(static_cast<uint8_t>(text[at]))));
      ++at;
      continue;
    }
    out += wxUniChar(static_cast<unsigned>(codePoint));
    at += length;
  }
  return out;
}

std::string wxStringToUtf8(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  return std::string(bytes.data(), bytes.length());
}

bool isValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const size_t length = utf8Sequence(text, at, codePoint);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace quillora
