#pragma once
#include <string>
#include <string_view>

#include "foundation/util/CodePage.h"

namespace quillora {

// The locale the C library takes for characters, as the environment names it: LC_ALL,
// then LC_CTYPE, then LANG, the first that is set and not empty ("C" without any).
// Whether it is installed does not matter.
std::string characterLocaleName();

// The code page a system in the locale's language has: the language and territory of
// the name decide ("pl_PL.UTF-8", "sr_RS@latin", "uk"), whatever its character set.
// Languages whose system code page takes two bytes a letter, and C and POSIX, get Western.
const CodePage& codePageOfLocale(std::string_view name);

}  // namespace quillora
