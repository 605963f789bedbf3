#pragma once
#include <filesystem>
#include <string>

namespace quillora {

// A user's base folder by the desktop's rules: the variable's value when it is an absolute
// path, else the folder below $HOME ("XDG_DATA_HOME" falls back to ".local/share",
// "XDG_CONFIG_HOME" to ".config"); empty when neither is known. Relative values are
// ignored, as the rules say, so a folder never depends on the working folder. The person's
// variables are read (personsVariable), whatever the program set for its own libraries.
std::filesystem::path userBaseFolder(const char* variable, const char* belowHome);

// The folder the desktop names under the key (such as "XDG_DESKTOP_DIR") in its user
// folders file, $XDG_CONFIG_HOME/user-dirs.dirs, read line by line as GLib reads it: the
// key, '=', and in double quotes either "$HOME" and a path below the home folder given
// or an absolute path (blanks and tabs may stand around the key and '='; one trailing
// '/' goes; other lines are skipped; the last line of the key counts). Read at every call,
// so a change the desktop makes shows at once. Empty when the file names none, or is not
// the person's own (OwnPlace).
std::filesystem::path userDirsFolder(const char* key, const std::string& home);

}  // namespace quillora
