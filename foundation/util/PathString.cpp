/*
 * Splits, joins and resolves paths held as strings, and finds the program's own folder, the
 * temporary folder and the person's desktop. A relative path belongs to the folder of the running
 * program, not to the current folder: toAbsolute() joins the two, and the methods that change or
 * compare paths build on it. Links are not resolved when paths are joined or normalised, as that
 * works on the text alone. A failed delete leaves its errno in one value shared by the whole
 * process, which lastDeleteError() reads, while createEmptyFile() hands its failures to
 * noteWriteError().
 */
#include "foundation/util/PathString.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/util/DesktopOpener.h"
#include "foundation/util/TempSubfolder.h"
#include "foundation/util/UserFolders.h"
#include "foundation/util/WriteError.h"

namespace quillora {
namespace {

constexpr char separator = '/';

// Written only when unlink fails; a later delete that succeeds leaves the old value standing.
int& deleteErrorState() {
  static int error = 0;
  return error;
}

// An unset variable and one set to nothing both give an empty string, so callers test for empty
// alone.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// $HOME, else the account's home folder; empty without either.
std::string personalHomeFolder() {
  std::string home = environment("HOME");
  if (home.empty()) {
    if (const passwd* user = getpwuid(geteuid()); user && user->pw_dir) home = user->pw_dir;
  }
  return home;
}

// A folder only its user's files go to: a folder (links followed) that not every user may
// write, unlike /tmp; its details in info.
bool isOwnFolder(const std::string& path, struct stat* info) {
  // Only the write bit for others counts: mode 0775 passes, 1777 does not, sticky bit or not.
  return !path.empty() && stat(path.c_str(), info) == 0 && S_ISDIR(info->st_mode) &&
         (info->st_mode & S_IWOTH) == 0;
}

// Compares device and inode, so two spellings of one folder, or a link to it, count as the same.
bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Anything at all under the name, a dangling link included.
bool nameTaken(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

PathString& PathString::assign(const char* text) {
  std::string::assign(text ? text : "");
  return *this;
}

PathString& PathString::assignString(const std::string& text) {
  std::string::assign(text);
  return *this;
}

PathString& PathString::assignAbsolute(const PathString& other) {
  std::string::assign(other.toAbsolute());
  return *this;
}

// Follows links, so a dangling link does not exist here although nameTaken() reports its name as
// taken.
bool PathString::exists() const {
  struct stat info;
  return !empty() && stat(c_str(), &info) == 0;
}

// An empty path is not relative, which is why toAbsolute() returns it empty instead of as the
// program's folder.
bool PathString::isRelative() const {
  return !empty() && front() != separator;
}

PathString PathString::getFolder(bool withTrailingSeparator) const {
  if (empty()) return {};
  const size_t last = find_last_of(separator);
  PathString folder;
  if (last == npos) return folder;  // a bare name has no folder
  // The root keeps its separator: "/a" gives "/", while "/a/b" gives "/a".
  folder.std::string::assign(*this, 0, last == 0 ? 1 : last);
  if (withTrailingSeparator) addTrailingBackslash(folder);
  return folder;
}

PathString PathString::getFileName(bool withoutExtension) const {
  if (empty()) return {};
  const size_t last = find_last_of(separator);
  PathString name(last == npos ? static_cast<const std::string&>(*this) : substr(last + 1));
  if (withoutExtension) {
    // Only the last dot counts, and only within the name: "/x.d/a.tar.gz" gives "a.tar", and ".rc"
    // gives an empty name.
    const size_t dot = name.find_last_of('.');
    if (dot != npos) name.erase(dot);
  }
  return name;
}

std::string PathString::getExtension(bool withDot) const {
  const PathString name = getFileName(false);
  const size_t dot = name.find_last_of('.');
  if (dot == npos) return {};
  return name.substr(withDot ? dot : dot + 1);
}

PathString PathString::toAbsolute() const {
  if (!isRelative()) return *this;
  // If the program's path cannot be read, the folder is empty and the result is still relative;
  // makeRelative() checks for that.
  return getProgramFilePath().getFolder(true) + *this;
}

void PathString::replaceFileName(const char* name) {
  const std::string text = name ? name : "";
  if (empty()) {
    std::string::assign(text);
    return;
  }
  // "." and ".." in the name climb from the folder; the root is never left.
  const std::string combined = toAbsolute().getFolder(true) + text;
  // With "/a/b.txt" and "../c", the combined "/a/../c" becomes "/c".
  std::string::assign(std::filesystem::path(combined).lexically_normal().generic_string());
}

bool PathString::setInFolder(const char* name, const PathString& folder) {
  // Built in a local string first, so the folder may be this very object. Unlike
  // replaceFileName(), ".." in the name is kept as written.
  std::string text = folder.toAbsolute();
  addTrailingBackslash(text);
  std::string::assign(text + (name ? name : ""));
  return true;
}

bool PathString::setInProgramFolder(const char* name) {
  std::string::assign(getProgramFilePath().getFolder(true) + (name ? name : ""));
  return true;
}

bool PathString::setTempFilePath(const char* name, bool inSubfolder) {
  // getTempFolder() falls back to "/tmp" and is never empty, so only the subfolder can fail here.
  std::string folder = inSubfolder ? verifiedTempSubfolder() : getTempFolder();
  if (folder.empty()) {
    // Never fall back to a shared, guessable place.
    clear();
    return false;
  }
  addTrailingBackslash(folder);
  std::string::assign(folder + (name ? name : ""));
  return true;
}

// A name that is not there counts as deleted. unlink removes a link itself, never what it points
// to.
bool PathString::deleteFile() const {
  if (empty() || !nameTaken(*this)) return true;
  if (unlink(c_str()) == 0) return true;
  deleteErrorState() = errno;
  return false;
}

bool PathString::createEmptyFile(bool replace) const {
  if (empty()) return false;
  if (isDirectory(*this)) {
    noteWriteError(EISDIR);
    return false;
  }
  // An existing name is removed rather than truncated, so a link there is replaced and its target
  // keeps its contents.
  if (nameTaken(*this) && (!replace || !deleteFile())) {
    noteWriteError(replace ? errno : EEXIST);
    return false;
  }
  std::ofstream out;
  // Cleared so that an errno left by an earlier call is not noted as the reason the stream failed
  // to open.
  errno = 0;
  if (!openStream(out, std::ios::out | std::ios::binary)) {
    noteWriteError(errno);
    return false;
  }
  out.close();
  return true;
}

std::FILE* PathString::openFile(const char* mode) const {
  if (empty() || !mode) return nullptr;
  return std::fopen(c_str(), mode);
}

// For "/d/a.txt" it tries "/d/a__.txt", then "/d/a__0.txt" up to "/d/a__999.txt". Nothing is
// created. When all are taken it returns false and the last name tried stays in the object.
bool PathString::setUniqueName(const PathString& source) {
  if (source.empty()) {
    clear();
    return false;
  }
  std::string::assign(source.toAbsolute());
  const std::string extension = source.getExtension(true);
  replaceFileName((source.getFileName(true) + "__" + extension).c_str());
  if (!nameTaken(*this)) return true;
  const std::string base = getFileName(true);
  for (int n = 0; n < 1000; ++n) {
    replaceFileName((base + std::to_string(n) + extension).c_str());
    if (!nameTaken(*this)) return true;
  }
  return false;
}

PathString PathString::makeRelative(const PathString& target) const {
  namespace fs = std::filesystem;
  const PathString to = target.toAbsolute();
  const PathString start = toAbsolute();
  if (to.empty() || start.empty() || start.isRelative() || to.isRelative()) return to;
  // A start that is not an existing folder is taken for a file, and its folder is used.
  std::string from = isDirectory(start) ? static_cast<const std::string&>(start) : start.getFolder(false);
  while (from.size() > 1 && from.back() == separator) from.pop_back();
  const fs::path relative =
      fs::path(to.str()).lexically_normal().lexically_relative(fs::path(from).lexically_normal());
  if (relative.empty()) return to;
  std::string text = relative.generic_string();
  // From folder "/a/b", "/a/c/x" gives "../c/x" and "/a/b/x" gives "./x". A name such as "..x" is
  // no climb and gets the prefix too.
  if (text != "." && text != ".." && !text.starts_with("../")) text = "./" + text;
  return text;
}

bool PathString::shellOpen() const {
  return openWithDesktop(toAbsolute(), nullptr);
}

PathString getProgramFilePath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? PathString() : PathString(path.string());
}

PathString getTempFolder() {
  std::string folder = environment("TMPDIR");
  if (folder.empty()) folder = "/tmp";
  addTrailingBackslash(folder);
  return folder;
}

PathString getDesktopFolder() {
  const std::string home = personalHomeFolder();
  if (home.empty()) return {};
  struct stat homeInfo {};
  const bool homeFits = isOwnFolder(home, &homeInfo);
  // The desktop's own name for it; one that is the home folder means there is none.
  const std::string named = userDirsFolder("XDG_DESKTOP_DIR", home).string();
  struct stat info {};
  if (!named.empty()) {
    // A named desktop that is unfit or is the home folder leads on to the home folder; "Desktop"
    // is tried only when there is no name.
    if (isOwnFolder(named, &info) && !(homeFits && sameFile(info, homeInfo))) return named;
  } else {
    // Without a name, where GLib looks.
    std::string desktop = home;
    addTrailingBackslash(desktop);
    desktop += "Desktop";
    if (isOwnFolder(desktop, &info)) return desktop;
  }
  return homeFits ? PathString(home) : PathString();
}

PathString getSharedHomeFolder() {
  const std::string home = personalHomeFolder();
  struct stat info {};
  // What passes this test is an existing home folder that every user may write. It is returned
  // only if no desktop folder was found either.
  if (home.empty() || isOwnFolder(home, &info) || stat(home.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return {};
  return getDesktopFolder().empty() ? PathString(home) : PathString();
}

// Appends '/', whatever the name says. Empty stays empty, since a separator would turn it into the
// root.
void addTrailingBackslash(std::string& path) {
  if (!path.empty() && path.back() != separator) path += separator;
}

PathString resolveRelativePath(const PathString& path, const PathString& base) {
  if (!path.isRelative()) return path.toAbsolute();

  // Without a base, relative paths belong to the program's folder as everywhere else.
  const PathString absoluteBase = base.empty() ? getProgramFilePath().getFolder(false) : base.toAbsolute();
  std::string result = isDirectory(absoluteBase) ? static_cast<const std::string&>(absoluteBase)
                                                 : absoluteBase.getFolder(false);
  if (result.size() > 1 && result.back() == separator) result.pop_back();

  // Documents written elsewhere may separate with '\': both split here.
  size_t at = 0;
  while (at < path.size()) {
    size_t end = path.find_first_of("/\\", at);
    if (end == std::string::npos) end = path.size();
    const std::string component = path.substr(at, end - at);
    at = end + 1;
    if (component.empty()) continue;
    if (component == "..") {
      while (result.size() > 1 && result.back() == separator) result.pop_back();
      const size_t last = result.find_last_of(separator);
      if (last == std::string::npos) continue;  // nothing left to climb
      // With base folder "/a/b", "../c\d.txt" goes to "/a", "/a/c" and then "/a/c/d.txt"; a
      // further ".." at "/" stays there.
      result.erase(last == 0 ? 1 : last);       // the root stays
    } else {
      addTrailingBackslash(result);
      if (component != ".") result += component;
    }
  }
  return result;
}

int lastDeleteError() {
  return deleteErrorState();
}

}  // namespace quillora
