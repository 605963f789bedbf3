/*
 * Converts text between the toolkit's Unicode strings, UTF-8 and the program's code page. The
 * functions that read UTF-8 share one loop: utf8Sequence gives the length at a position and the
 * loop moves on by it. A length of 0 must still advance by one byte, or the loop would never end
 * on broken input; isValidUtf8 returns there instead. For a web address the host is converted
 * first, then the whole text goes into the code page.
 */
#include "foundation/util/WxText.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "foundation/util/PercentEncoding.h"
#include "foundation/util/Utf8.h"
#include "foundation/util/CodePage.h"

namespace quillora {

wxString toWxString(std::string_view text) {
  wxString out;
  out.reserve(text.size());
  const CodePage& page = codePage();
  for (char c : text) out += wxUniChar(static_cast<unsigned>(page.toUnicode(static_cast<uint8_t>(c))));
  return out;
}

std::string fromWxString(const wxString& text) {
  std::string out;
  out.reserve(text.length());
  const CodePage& page = codePage();
  for (wxUniChar c : text) {
    if (!page.appendBytes(out, static_cast<char32_t>(c.GetValue()))) out += '?';
  }
  return out;
}

namespace {

// The host of an http or https address: where it starts and its length; empty when the
// address is none.
std::pair<size_t, size_t> webHost(std::string_view address) {
  size_t start = 0;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (codePage().equalsIgnoreCase(address.substr(0, scheme.size()), scheme)) start = scheme.size();
  }
  if (start == 0) return {0, 0};
  const std::string_view authority = address.substr(start, address.find_first_of("/?#\\", start) - start);
  // The last "@" ends the user part, and the port's colon is sought only after it, since a user
  // part may hold a colon of its own (name:password).
  const size_t user = authority.rfind('@');
  const size_t hostStart = user == std::string_view::npos ? 0 : user + 1;
  const size_t port = authority.find(':', hostStart);
  // With the scheme http (start 7) and the authority me@host:80, hostStart is 3 and the colon is
  // at 7, so the result is {10, 4}.
  return {start + hostStart, (port == std::string_view::npos ? authority.size() : port) - hostStart};
}

// The host's international form through the desktop's library (GLib, which the toolkit has
// loaded): case folded, normalised, each label of other than ASCII letters as "xn--" and
// its Punycode. Empty when the library is missing or the name cannot be a host.
std::string internationalHost(const std::string& host) {
  using ToAscii = char* (*)(const char*);
  using Free = void (*)(void*);
  // Both functions are looked up by name once and the answers kept, a missing one included, so the
  // program needs no link to GLib.
  static const auto toAscii = reinterpret_cast<ToAscii>(dlsym(RTLD_DEFAULT, "g_hostname_to_ascii"));
  static const auto release = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
  if (!toAscii || !release) return {};
  char* ascii = toAscii(host.c_str());
  const std::string result = ascii ? ascii : "";
  // GLib allocated the text, so it is freed with g_free, and only after the copy above.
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
    // When the conversion fails the typed host stays, and its letters are treated below like the
    // rest of the address.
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
    if (const auto byte = codePage().fromUnicode(codePoint)) {
      out += static_cast<char>(*byte);
    } else {
      // If the code page lacks U+6B22, its three bytes E6 AC A2 are each percent-encoded.
      for (size_t i = 0; i < length; ++i) appendPercentEncoded(out, static_cast<uint8_t>(text[at + i]));
    }
    at += length;
  }
  return out;
}

std::string charactersOutsideCodePage(std::string_view typed) {
  std::string outside;
  for (size_t at = 0; at < typed.size();) {
    char32_t codePoint = 0;
    const size_t length = std::max<size_t>(utf8Sequence(typed, at, codePoint), 1);
    const std::string_view character = typed.substr(at, length);
    // A length of 1 is ASCII or a stray byte and is not reported. The search for a whole UTF-8
    // character cannot match in the middle of another one, so it finds true repeats only.
    if (length > 1 && !codePage().holds(codePoint) && outside.find(character) == std::string::npos)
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
    // Tested before a character is added, so exactly twenty characters get no ellipsis; stray
    // bytes are skipped above without counting.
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
      out += wxUniChar(static_cast<unsigned>(codePage().toUnicode(static_cast<uint8_t>(text[at]))));
      ++at;
      continue;
    }
    out += wxUniChar(static_cast<unsigned>(codePoint));
    at += length;
  }
  return out;
}

std::string wxStringToUtf8(const wxString& text) {
  // The length goes along so that the copy does not stop at a NUL inside the text.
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
