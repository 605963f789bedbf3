/*
 * Turns the written form of a string literal into its characters, and code-page text into the form
 * a movie stores. Decoding is a single pass that takes one character or one escape at a time and
 * stops early at the first zero character, whether written plainly or as an escape.
 */
#include "ascompiler/codegen/StringLiteral.h"

#include "foundation/util/Conversions.h"
#include "foundation/util/CodePage.h"
#include "swf/SwfTextEncoding.h"

namespace quillora {

namespace {

bool isOctal(char c) {
  return c >= '0' && c <= '7';
}

}  // namespace

std::string decodeStringLiteral(std::string_view written) {
  std::string text;
  text.reserve(written.size());
  size_t i = 0;
  // Returns false for a zero character without storing it, which tells the caller to return what
  // it has so far.
  auto put = [&text](uint32_t character) {
    if (character == 0) return false;
    text.push_back(static_cast<char>(character));
    return true;
  };
  while (i < written.size()) {
    const char c = written[i++];
    // A backslash with nothing after it is kept as a plain character.
    if (c != '\\' || i >= written.size()) {
      if (!put(static_cast<uint8_t>(c))) return text;
      continue;
    }
    const char e = written[i++];
    uint32_t character;
    switch (e) {
      case 'n':
        character = '\n';
        break;
      case 'r':
        character = '\r';
        break;
      case 't':
        character = '\t';
        break;
      case 'b':
        character = '\b';
        break;
      case 'f':
        character = '\f';
        break;
      case 'u': {
        while (i < written.size() && written[i] == 'u') ++i;
        uint32_t code = 0;
        int digits = 0;
        while (digits < 4 && i < written.size() && hexDigitValue(written[i]) >= 0) {
          code = code * 16 + static_cast<uint32_t>(hexDigitValue(written[i++]));
          ++digits;
        }
        // With no hex digit at all the escape stands for the letter u, like any other unknown
        // escape.
        if (digits == 0) {
          character = 'u';
        } else {
          const auto byte = codePage().fromUnicode(code);
          character = code == 0 ? 0 : (byte ? *byte : '?');
        }
        break;
      }
      default:
        if (isOctal(e)) {
          // Up to three digits for \0 to \3, two for \4 to \7, so the value stays a byte.
          uint32_t code = static_cast<uint32_t>(e - '0');
          const int maxDigits = e <= '3' ? 3 : 2;
          // \101 gives 65, while \477 stops after two digits as 39 and leaves the last 7 as a
          // plain character.
          for (int digits = 1; digits < maxDigits && i < written.size() && isOctal(written[i]); ++digits) {
            code = code * 8 + static_cast<uint32_t>(written[i++] - '0');
          }
          character = code;
        } else {
          // \" \' \\ and anything the lexer let through stand for the character itself.
          character = static_cast<uint8_t>(e);
        }
        break;
    }
    if (!put(character)) return text;
  }
  return text;
}

std::string encodeForMovie(const std::string& text, int32_t version) {
  // Clamped first, since the bare cast would wrap and turn version 256 into 0.
  return encodeSwfText(text, static_cast<uint8_t>(version < 0 ? 0 : (version > 255 ? 255 : version)));
}

}  // namespace quillora
