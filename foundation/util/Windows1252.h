#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillora {

// Texts inside the program are single bytes of the Windows-1252 code page. These helpers
// convert at the edges (user interface, font lookup) and compare names the way the
// original code page's case tables do.

// Bytes 0x80-0x9F follow the code page's own table (0x80 is the euro sign); the five
// bytes it leaves undefined map to the control code with the same value, as the system
// conversion does. Every other byte is the Latin-1 code point of the same value.
char16_t windows1252ToUnicode(uint8_t byte);

// The byte for a code point, or nothing when the code page has no such character.
std::optional<uint8_t> unicodeToWindows1252(char32_t codePoint);

// Lower-case form of a byte: ASCII letters, the accented capitals 0xC0-0xDE (except the
// multiplication sign) and the four capitals in 0x80-0x9F that have small forms.
uint8_t toLower1252(uint8_t byte);

bool equalsIgnoreCase1252(std::string_view a, std::string_view b);

}  // namespace quillora
