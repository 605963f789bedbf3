/*
 * Converts between text and numbers, and between code-page text, 16-bit units and length-prefixed
 * strings. Number parsing skips leading white space, stops at the first character that does not
 * fit and yields 0 for null or unreadable text. The conversions to 16-bit units read the code page
 * in use at the time of the call, so it has to be chosen beforehand.
 */
#include "foundation/util/Conversions.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "foundation/util/CodePage.h"

namespace quillora {

namespace {

bool isCSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Number reading otherwise follows the process locale, where a decimal comma would make "1.5" read
// as 1. The object is made once and kept for the life of the process.
locale_t classicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

std::string formatInt(int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of room.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

int32_t parseInt(const char* text, int32_t& value) {
  value = 0;
  if (!text) return value;
  const char* p = text;
  while (isCSpace(*p)) ++p;
  bool negative = false;
  // The increment steps over either sign, while the comparison records only a minus.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t magnitude = 0;
  // The negative side reaches one further: 2147483648 against 2147483647. The 64-bit type is
  // needed to hold it before the sign is applied.
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
  for (; *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    // Clamping at each digit also keeps the next multiplication by 10 well inside 64 bits, however
    // long the digits run: "99999999999" ends as 2147483647.
    if (magnitude > limit) magnitude = limit;  // saturates like the C library on overflow
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return value;
}

void parseDouble(const char* text, double& value) {
  value = 0.0;
  if (!text) return;
  const locale_t locale = classicLocale();
  if (locale) {
    value = strtod_l(text, nullptr, locale);
    return;
  }
  // Without a locale object, from_chars reads the same decimal forms.
  const char* p = text;
  while (isCSpace(*p)) ++p;
  const bool negative = *p == '-';
  // The sign is consumed here because from_chars does not accept a leading plus.
  if (*p == '+' || *p == '-') ++p;
  double parsed = 0.0;
  if (std::from_chars(p, p + std::strlen(p), parsed).ec == std::errc()) value = negative ? -parsed : parsed;
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::u16string toWideString(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  const CodePage& page = codePage();
  // One unit comes out for each byte, zero bytes included, so the result is as long as the text.
  for (char c : text) wide += page.toUnicode(static_cast<uint8_t>(c));
  return wide;
}

std::u16string toUtf8Units(const char* text) {
  std::u16string units;
  if (!text) return units;
  const CodePage& page = codePage();
  for (const char* p = text; *p; ++p) {
    const char16_t cp = page.toUnicode(static_cast<uint8_t>(*p));
    if (cp < 0x80) {
      units += cp;
    } else if (cp < 0x800) {
      // Both UTF-8 bytes share one unit, the lead byte high: U+00E9 gives C3 and A9, stored as
      // 0xC3A9.
      units += static_cast<char16_t>((0xC0 | (cp >> 6)) << 8 | (0x80 | (cp & 0x3F)));
    } else {
      units += static_cast<char16_t>((0xE0 | (cp >> 12)) << 8 | (0x80 | ((cp >> 6) & 0x3F)));
    }
  }
  return units;
}

void toPascalString(PascalString& destination, std::string_view text) {
  // One place is set aside for the count byte, and longer text is cut to what remains. Bytes past
  // the text keep their former contents.
  const size_t length = std::min<size_t>(text.size(), destination.size() - 1);
  destination[0] = static_cast<uint8_t>(length);
  std::memcpy(destination.data() + 1, text.data(), length);
}

const uint8_t* fromPascalString(std::string& destination, std::span<const uint8_t> source) {
  destination.clear();
  // A count larger than the bytes behind it gives null and leaves the destination empty.
  if (source.empty() || source.size() - 1 < source[0]) return nullptr;
  const size_t length = source[0];
  destination.assign(reinterpret_cast<const char*>(source.data() + 1), length);
  // The result points just past the text, so strings stored back to back can be read in turn:
  // after 3, 'a', 'b', 'c' it is source + 4.
  return source.data() + 1 + length;
}

}  // namespace quillora
