/*
 * Converts between Windows-1252 bytes and Unicode and folds case on the bytes themselves. One
 * 32-entry table serves both directions: decoding indexes it and encoding searches it, so a change
 * to an entry changes both alike.
 */
#include "foundation/util/Windows1252.h"

#include <array>

namespace quillora {

namespace {

// Code points of 0x80-0x9F; undefined positions keep their own value.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char16_t windows1252ToUnicode(uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[byte - 0x80];
  return byte;
}

std::optional<uint8_t> unicodeToWindows1252(char32_t codePoint) {
  // These code points equal their bytes. U+0080 to U+009F must go through the table instead:
  // U+0081 is found there and gives 0x81, while U+0080 is not and gives nothing.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<uint8_t>(codePoint);
  for (size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] == codePoint) return static_cast<uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

uint8_t toLower1252(uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return byte + 0x20;
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return byte + 0x20;
  switch (byte) {
    case 0x8A:
      return 0x9A;  // S caron
    case 0x8C:
      return 0x9C;  // OE
    case 0x8E:
      return 0x9E;  // Z caron
    case 0x9F:
      return 0xFF;  // Y diaeresis
    default:
      return byte;
  }
}

bool equalsIgnoreCase1252(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so texts of different lengths cannot be equal.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (toLower1252(static_cast<uint8_t>(a[i])) != toLower1252(static_cast<uint8_t>(b[i]))) return false;
  }
  return true;
}

}  // namespace quillora
