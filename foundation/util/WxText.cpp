#include "foundation/util/WxText.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "foundation/util/PercentEncoding.h"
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

// The host of an http or https address: where it starts and its length; empty when the
// address is none.
std::pair<size_t, size_t> webHost(std::string_view address) {
  size_t start = 0;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (equalsIgnoreCase1252(address.substr(0, scheme.size()), scheme)) start = scheme.size();
  }
  if (start == 0) return {0, 0};
  const std::string_view authority = address.substr(start, address.find_first_of("/?#\\", start) - start);
  const size_t user = authority.rfind('@');
  const size_t hostStart = user == std::string_view::npos ? 0 : user + 1;
  const size_t port = authority.find(':', hostStart);
  return {start + hostStart, (port == std::string_view::npos ? authority.size() : port) - hostStart};
}

// The host's international form through the desktop's library (GLib, which the toolkit has
// loaded): case folded, normalised, each label of other than ASCII letters as "xn--" and
// its Punycode. Empty when the library is missing or the name cannot be a host.
std::string internationalHost(const std::string& host) {
  using ToAscii = char* (*)(const char*);
  using Free = void (*)(void*);
  static const auto toAscii = reinterpret_cast<ToAscii>(dlsym(RTLD_DEFAULT, "g_hostname_to_ascii"));
  static const auto release = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
  if (!toAscii || !release) return {};
  char* ascii = toAscii(host.c_str());
  const std::string result = ascii ? ascii : "";
  if (ascii) release(ascii);
  return result;
}

}  // namespace

std::string addressFromUtf8(std::string_view typed) {
  std::string text(typed);
  const auto [hostStart, hostLength] = webHost(text);
  const std::string host = text.substr(hostStart, hostLength);
  if (std::any_of(host.begin(), host.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; })) {
    const std::string international = internationalHost(host);
    if (!international.empty()) text.replace(hostStart, hostLength, international);
  }
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const size_t length = utf8Sequence(text, at, codePoint);
    if (length == 0) {
      // Not UTF-8: the byte is the code page's, as the user interface shows it.
      out += text[at++];
      continue;
    }
    if (const auto byte = unicodeToWindows1252(codePoint)) {
      out += static_cast<char>(*byte);
    } else {
      for (size_t i = 0; i < length; ++i) appendPercentEncoded(out, static_cast<uint8_t>(text[at + i]));
    }
    at += length;
  }
  return out;
}

std::string charactersOutside1252(std::string_view typed) {
  std::string outside;
  for (size_t at = 0; at < typed.size();) {
    char32_t codePoint = 0;
    const size_t length = std::max<size_t>(utf8Sequence(typed, at, codePoint), 1);
    const std::string_view character = typed.substr(at, length);
    if (length > 1 && !unicodeToWindows1252(codePoint) && outside.find(character) == std::string::npos)
      outside += character;
    at += length;
  }
  return outside;
}

std::string namedCharacters(std::string_view utf8) {
  // A pasted paragraph of another script would make a box taller than the screen.
  constexpr size_t kMostNamed = 20;
  std::string named;
  size_t count = 0;
  for (size_t at = 0; at < utf8.size();) {
    char32_t codePoint = 0;
    const size_t length = utf8Sequence(utf8, at, codePoint);
    if (length == 0) {
      ++at;
      continue;
    }
    if (count == kMostNamed) {
      named += ", \u2026";
      break;
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(codePoint));
    if (count++ != 0) named += ", ";
    named += code;
    named += utf8.substr(at, length);
    at += length;
  }
  return named;
}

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
