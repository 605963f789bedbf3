#pragma once
#include <wx/string.h>

#include <string>

#include "foundation/util/PathString.h"

namespace quillora {

// Paths hold the file system's own bytes, not code-page text: the toolkit's dialogs
// take and give them through the file-name conversion. Empty when a name can't be
// converted.
wxString toNativeWxString(const PathString& path);
PathString fromNativeWxString(const wxString& path);

}  // namespace quillora
