#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillora {

// Movies of version 6 and later carry text as UTF-8 and font codes as Unicode; earlier
// movies carry the program's own code-page bytes unchanged.
inline constexpr uint8_t firstUnicodeSwfVersion = 6;

inline bool isUnicodeSwfVersion(uint8_t version) {
  return version >= firstUnicodeSwfVersion;
}

// The code-page text as a movie of the version stores it. With a byte limit the result
// is cut to at most that many bytes, never inside a UTF-8 sequence.
std::string encodeSwfText(std::string_view text, uint8_t version, size_t maxBytes = std::string::npos);

// A movie's text back in the code page. UTF-8 characters the code page lacks become '?';
// bytes that are not valid UTF-8 are taken as code-page bytes.
std::string decodeSwfText(std::string_view bytes, uint8_t version);

// The font code of a code-page character in a movie of the version.
uint16_t swfCharacterCode(uint8_t character, uint8_t version);

}  // namespace quillora
