#pragma once
#include <filesystem>

namespace quillora {

// A user's base folder by the desktop's rules: the variable's value when it is an absolute
// path, else the folder below $HOME ("XDG_DATA_HOME" falls back to ".local/share",
// "XDG_CONFIG_HOME" to ".config"); empty when neither is known. Relative values are
// ignored, as the rules say, so a folder never depends on the working folder.
std::filesystem::path userBaseFolder(const char* variable, const char* belowHome);

}  // namespace quillora
