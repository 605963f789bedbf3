#pragma once
#include <string>

#include "foundation/util/CodePage.h"

namespace quillora {

// The name of the code page's letters as the person chooses them in the preferences
// ("Central European"), from the string table.
std::string codePageName(const CodePage& page);

}  // namespace quillora
