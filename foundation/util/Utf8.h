#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quillora {

// Appends the code point's UTF-8 sequence (one to four bytes).
void appendUtf8(std::string& out, char32_t codePoint);

// The length of the UTF-8 sequence at the position and its code point; 0 when the bytes
// there are no sequence (overlong forms, surrogates and code points past U+10FFFF are not).
size_t utf8Sequence(std::string_view text, size_t at, char32_t& codePoint);

}  // namespace quillora
