#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/util/PathString.h"
#include "foundation/util/WriteError.h"

namespace quillora {

// Tells the desktop that files with the extension are of the MIME type and open with the
// program, so that opening such a file starts the program with the file's path as its
// first argument. Under $XDG_DATA_HOME (else ~/.local/share) it writes:
//   mime/packages/<type with '/' as '-'>.xml   the type, its description and "*<extension>";
//   icons/hicolor/<w>x<h>/mimetypes/<type with '/' as '-'>.png   the icon (PNG bytes), when given;
//   applications/<application id>.desktop   the program (Exec= its full path and %f).
// Only when one of them changed does it run update-mime-database, update-desktop-database
// and "xdg-mime default", so registering at every start costs nothing and leaves alone a
// default the user chose since.
//
// Nothing is written in a folder that is not the person's own (OwnPlace), nor in a file
// there that another user owns or may change: the desktop would start what such a file
// names. Missing folders are made (0700). "xdg-mime default" writes into $XDG_CONFIG_HOME
// (else ~/.config) and runs only when that folder is the person's own.
//
// Texts are in the code page; the program's path must be valid UTF-8 without control
// characters, as desktop entries require. Returns false when a file cannot be written or
// a tool fails; what could be written stays.
bool registerFileType(const char* extension, const char* mimeType, const char* description,
                      const char* applicationId, const char* applicationName,
                      std::span<const uint8_t> iconPng, const PathString& program);

// One command line of a desktop tool: the program and its arguments, run without a shell.
using DesktopToolCommand = std::vector<std::string>;

// registerFileType in two steps, for a caller that runs the slow desktop tools later or
// elsewhere: the files are compared and written now, and the tools that have to follow
// are handed back (none when every file was already as it should be).
struct FileTypeFiles {
  // Every file is in place, and the default can be set.
  bool written = false;
  std::vector<DesktopToolCommand> tools;
  // The first folder that was not used because it is not the person's own, and why; empty,
  // with a text id of 0, when every folder was.
  std::string refusedFolder;
  WriteRefusal refusal;
};
FileTypeFiles writeFileTypeFiles(const char* extension, const char* mimeType, const char* description,
                                 const char* applicationId, const char* applicationName,
                                 std::span<const uint8_t> iconPng, const PathString& program);
// Runs the commands one after the other, each without a shell, and waits for each; true
// when every one exited with 0. Safe on a thread of its own.
bool runDesktopTools(const std::vector<DesktopToolCommand>& tools);

// The path as one argument of a desktop entry's Exec key: quoted, with '"', '`', '$' and
// '\' escaped inside the quotes, '%' doubled, and then escaped once more as every
// desktop-entry string value is.
std::string desktopExecArgument(const std::string& path);

}  // namespace quillora
