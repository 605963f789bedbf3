#include "foundation/ui/TextFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "foundation/util/FileSync.h"
#include "foundation/util/WriteError.h"

namespace quillora {

namespace {

bool isFolder(const PathString& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A new file mode as open(2) with 0666 would give it: mkstemp makes 0600.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Moves the finished text into place; without permission to overwrite, a file that
// appeared meanwhile is kept and the move fails.
bool moveIntoPlace(const PathString& from, const PathString& to, bool overwrite) {
  if (overwrite) return ::rename(from.c_str(), to.c_str()) == 0;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system can't refuse a replacement itself: a hard link can't replace either.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

TextFile::~TextFile() {
  close();
}

bool TextFile::create(const PathString& path, const FileCreateInfo* /*info*/, bool overwrite) {
  close();
  path_.clear();
  if (path.empty()) return false;
  if (isFolder(path)) {
    noteWriteError(EISDIR);
    return false;
  }
  if (path.exists() && !overwrite) {
    noteWriteError(EEXIST);
    return false;
  }

  PathString folder = path.getFolder(true);
  std::string pattern = folder + "." + path.getFileName(false) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    noteWriteError(errno);
    return false;
  }
  ::fchmod(fd, newFileMode());
  ::close(fd);
  temporary_ = PathString(name.data());

  stream_.clear();
  if (!temporary_.openStream(stream_, std::ios::out | std::ios::trunc)) {
    noteWriteError(errno);
    discardTemporary();
    return false;
  }
  path_ = path;
  overwrite_ = overwrite;
  return true;
}

bool TextFile::close() {
  if (!stream_.is_open()) return true;
  stream_.close();  // flushes; a failed flush sets failbit
  if (!stream_.fail() && syncFileToDisk(temporary_) && moveIntoPlace(temporary_, path_, overwrite_)) {
    temporary_.clear();
    return true;
  }
  // The write that failed, or the flush, sync or move, left its error: a failed stream
  // makes no further calls.
  noteWriteError(errno);
  stream_.setstate(std::ios::failbit);
  discardTemporary();
  return false;
}

void TextFile::discardTemporary() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace quillora
