#pragma once
#include <wx/string.h>

#include <string>
#include <string_view>

namespace quillora {

// The user interface speaks Unicode, the program its code page: convert at that edge.
wxString toWxString(std::string_view text);
// Characters the code page lacks become "?".
std::string fromWxString(const wxString& text);

// An address typed in the user interface (UTF-8) as the program's texts hold it: a
// character of the code page is its byte, as in any text; the host of a web address with
// other than ASCII letters takes its international form ("xn--"), the only one players
// read; any other character the code page lacks is written as its UTF-8 bytes
// percent-encoded, as addresses carry it, never as "?".
std::string addressFromUtf8(std::string_view typed);

// The characters of the typed text (UTF-8) that the code page lacks, each once in the order
// they first come, as UTF-8: what a text held in the code page would turn into "?".
std::string charactersOutsideCodePage(std::string_view typed);
// Each character of the UTF-8 text by its code and itself ("U+6B22" and the letter), joined by ", ":
// a letter the screen has no font for shows as a box, and its code still tells which it
// is. Past the first twenty an ellipsis stands for the rest.
std::string namedCharacters(std::string_view utf8);

// File names, paths and the settings' text are UTF-8 on this system, not code-page text.
// A byte that is not part of a UTF-8 sequence is shown as the code page's character,
// so that a name from elsewhere still shows (and is never shown as nothing).
wxString utf8ToWxString(std::string_view text);
std::string wxStringToUtf8(const wxString& text);
// Whether the bytes are UTF-8 throughout (overlong forms and surrogates are not).
bool isValidUtf8(std::string_view text);

}  // namespace quillora
