#pragma once
#include <wx/string.h>

#include <string>
#include <string_view>

namespace quillora {

// The user interface speaks Unicode, the program Windows-1252: convert at that edge.
wxString toWxString(std::string_view text);
// Characters the code page lacks become "?".
std::string fromWxString(const wxString& text);

}  // namespace quillora
