#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quillora {

// Number and text conversions. None depends on the process locale: the user interface
// sets it from the environment, and a German desktop must not turn "2.5" into 2.

// Decimal text of the value.
std::string formatInt(int32_t value);

// Leading white space, an optional sign and decimal digits; the first other character
// ends the number, no digits give 0, and values beyond 32 bits saturate. Stores the
// value and returns it.
int32_t parseInt(const char* text, int32_t& value);

// A decimal or hexadecimal floating-point number after leading white space, as the C
// library reads it in the "C" locale; 0 when there is none.
void parseDouble(const char* text, double& value);

// The value of a hexadecimal digit (either case); -1 for any other character.
int hexDigitValue(char c);

// The code-page text as UTF-16.
std::u16string toWideString(std::string_view text);

// One 16-bit unit per character of the code-page text: the character's UTF-8 byte,
// or, for a longer sequence, its first byte in the high half and its second byte in the
// low half (a third byte is dropped). This is the glyph code that letters get in SWF
// version 6 and later. Empty for null or empty input.
std::u16string toUtf8Units(const char* text);

// A length byte followed by the text's bytes, no terminator.
using PascalString = std::array<uint8_t, 256>;

// Texts longer than 255 bytes are cut: the length byte cannot count more.
void toPascalString(PascalString& destination, std::string_view text);

// The text counted by the first byte of source; returns the position just after its
// last byte (just after the length byte for an empty text). Null, destination empty,
// when the source is empty or shorter than its count says.
const uint8_t* fromPascalString(std::string& destination, std::span<const uint8_t> source);

// Red in the low byte, then green, blue and alpha.
constexpr uint32_t packRgba(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  return (alpha & 0xFF) << 24 | (blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF);
}

}  // namespace quillora
