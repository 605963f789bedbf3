#pragma once
#include <wx/string.h>

#include <string>

#include "foundation/util/PathString.h"

namespace quillora {

// Paths hold the file system's own bytes, not Windows-1252 text: the toolkit's dialogs
// take and give them through the file-name conversion. Empty when a name can't be
// converted.
wxString toNativeWxString(const PathString& path);
PathString fromNativeWxString(const wxString& path);
// A path as Windows-1252 text for a label or a message ("?" for what the code page
// lacks).
std::string pathDisplayText(const PathString& path);

}  // namespace quillora
