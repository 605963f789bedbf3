#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quillora {

// The characters a string literal's text (as written between the quotes) stands for:
// \n \r \t \b \f \" \' \\, \uXXXX (one or more u) and octal \0 to \377. A \u character the
// code page in use lacks becomes '?'. The text ends at a decoded zero character,
// since the movie's strings end at the first zero byte.
std::string decodeStringLiteral(std::string_view written);

// The code-page text as a movie of the version stores it (UTF-8 from SWF 6 on).
std::string encodeForMovie(const std::string& text, int32_t version);

}  // namespace quillora
