#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace quillora {

// At most size bytes of the UTF-8 text, never ending inside a character: a name cut there
// is not valid UTF-8, and whatever shows it shows garbage at its end.
std::string_view utf8Prefix(std::string_view text, size_t size);

// The UTF-8 text when it has at most maxCharacters characters; else its beginning and end
// around an ellipsis ("…"), maxCharacters in all, as a long name is shown in a menu.
std::string utf8ShortenedInTheMiddle(std::string_view text, size_t maxCharacters);

}  // namespace quillora
