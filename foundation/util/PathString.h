#pragma once
#include <cstdio>
#include <ios>
#include <string>

namespace quillora {

// The program's path type: a plain 8-bit string with the file operations every part
// needs. An empty string means "no path" and every operation treats it so (it does not
// exist, is not relative, has no folder or file name). '/' separates components.
// Copied by value; holds nothing besides the text.
class PathString : public std::string {
 public:
  PathString() = default;
  PathString(const char* text) : std::string(text ? text : "") {}
  PathString(const std::string& text) : std::string(text) {}
  PathString(std::string&& text) : std::string(std::move(text)) {}

  // The text as a plain string (std::filesystem::path takes only that).
  const std::string& str() const { return *this; }

  using std::string::assign;
  // A null text empties the path.
  PathString& assign(const char* text);
  PathString& assignString(const std::string& text);
  PathString& assignAbsolute(const PathString& other);

  // Non-empty and the file or folder exists (symbolic links are followed).
  bool exists() const;
  bool isRelative() const;

  // The path without its last component; with the flag, a '/' is appended. The root
  // stays "/"; a bare file name has no folder (empty).
  PathString getFolder(bool withTrailingSeparator) const;
  // The last component, its extension removed when asked.
  PathString getFileName(bool withoutExtension) const;
  // The file name's text from its last '.' on, with or without the dot; empty when the
  // file name has no '.'.
  std::string getExtension(bool withDot) const;

  // A relative path is placed in the program's folder (not normalised further); an
  // empty or absolute path is returned as it is.
  PathString toAbsolute() const;

  // Replaces the last component with the name (which may be a relative path; "." and
  // ".." in it are resolved). An empty path becomes the name.
  void replaceFileName(const char* name);
  bool setInFolder(const char* name, const PathString& folder);
  bool setInProgramFolder(const char* name);
  // The file name in the user's temporary folder, or, when asked, in the application's
  // private temporary subfolder (set up on demand: see TempSubfolder.h). False, with
  // an empty path, only when no private subfolder can be had.
  bool setTempFilePath(const char* name, bool inSubfolder);

  // True when the path is empty or names nothing; otherwise removes the file (a link
  // itself, never its target) and on failure records errno as the last delete error.
  bool deleteFile() const;
  // Creates (or, with replace, truncates by deleting first) an empty file; fails on a
  // folder or when the file exists and replace is false.
  bool createEmptyFile(bool replace) const;
  // Null for an empty path or when the C library cannot open it.
  std::FILE* openFile(const char* mode) const;
  // Opens a standard file stream (ifstream, ofstream, fstream) on the path. On failure
  // the stream's failbit is set. Returns whether the stream is open.
  template <typename Stream>
  bool openStream(Stream& stream, std::ios_base::openmode mode) const {
    if (!empty()) stream.open(static_cast<const std::string&>(*this), mode);
    if (!stream.is_open()) stream.setstate(std::ios_base::failbit);
    return stream.is_open();
  }

  // Becomes a path beside the source that does not exist yet: "name__.ext", then
  // "name__0.ext" ... "name__999.ext". False when all are taken (the path then holds the
  // last candidate) or the source is empty.
  bool setUniqueName(const PathString& source);
  // The target relative to this path (a document's path, or a folder); "./" leads when
  // the target lies in or below this path's folder. Both sides are made absolute first.
  PathString makeRelative(const PathString& target) const;

  // Opens the file, made absolute, with the desktop's viewer (openWithDesktop). The path is
  // passed as one argument and never through a shell. True when the desktop's tools are
  // there to try.
  bool shellOpen() const;
};

// Full path of the running program; empty when it cannot be found.
PathString getProgramFilePath();
// $TMPDIR, else "/tmp"; always ends with '/'.
PathString getTempFolder();
// The person's desktop folder as the desktop names it (XDG_DESKTOP_DIR of the user folders
// file, UserFolders.h), else, where the file names none, ~/Desktop; a folder that does not
// exist, is the home folder or is one every user may write (like /tmp) is none. Without
// one, the home folder ($HOME, else the account's); empty when that too is missing or
// every user's to write: the person's files never go where other users may put theirs.
PathString getDesktopFolder();
// Why getDesktopFolder gives none, when it is that the home folder is every user's to
// write: that folder. Empty when getDesktopFolder gives a folder, or gives none for
// another reason (no home folder at all).
PathString getSharedHomeFolder();
// Appends the separator '/' unless the path is empty or already ends with one.
void addTrailingBackslash(std::string& path);

// Resolves a relative path as stored in a document (components split at '/' and '\\')
// against the base: the base itself when it is an existing folder, else the base's
// folder. ".." climbs one component but never above the root; "." stays. The result
// uses '/'. An empty or absolute path is returned made absolute.
PathString resolveRelativePath(const PathString& path, const PathString& base);

// errno of the last failed PathString::deleteFile (0 until one fails).
int lastDeleteError();

}  // namespace quillora
