#include "foundation/util/UniqueTempFile.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>

#include "foundation/util/WriteError.h"

namespace quillora {

namespace {

// The characters mkstemp and mkdtemp put in place of "XXXXXX".
constexpr size_t kUniqueLength = 6;

}  // namespace

bool processHasEnded(pid_t process) {
  return ::kill(process, 0) != 0 && errno == ESRCH;
}

std::string ownedTempPattern(const std::string& stem) {
  return stem + "-" + std::to_string(::getpid()) + "-" + std::string(kUniqueLength, 'X');
}

bool createUniqueTempFile(const char* name, PathString& path) {
  if (!path.setTempFilePath(name, true)) return false;
  // A process that never starts the program (the plug-in's host, any program built on
  // these libraries) clears what ended writers left too, as each write beside a user's
  // file clears that folder.
  removeDeadProcessesTempEntries();
  const std::string extension = path.getExtension(true);
  std::string pattern = ownedTempPattern(path.substr(0, path.size() - extension.size())) + extension;
  const int fd = ::mkstemps(pattern.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    noteWriteError(errno);
    path.clear();
    return false;
  }
  ::close(fd);
  path.assign(pattern);
  return true;
}

pid_t tempEntryOwner(const std::string& name) {
  // Read from the end: the extension (from the last '.'), the unique part, the id.
  const size_t dot = name.rfind('.');
  const size_t end = dot == std::string::npos ? name.size() : dot;
  if (end < kUniqueLength + 4) return 0;  // the shortest is "s-1-XXXXXX"
  const size_t unique = end - kUniqueLength;
  if (name[unique - 1] != '-') return 0;
  for (size_t i = unique; i < end; ++i) {
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return 0;
  }
  const size_t idEnd = unique - 1;
  const size_t idStart = name.rfind('-', idEnd - 1);
  if (idStart == std::string::npos || idStart == 0 || idStart + 1 == idEnd) return 0;
  pid_t id = 0;
  const auto [stop, error] = std::from_chars(name.data() + idStart + 1, name.data() + idEnd, id);
  if (error != std::errc() || stop != name.data() + idEnd || id <= 0) return 0;
  return id;
}

int removeDeadProcessesTempEntries() {
  const PathString folder = tempSubfolder();
  if (folder.empty()) return 0;
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder.str(), error)) {
    const pid_t owner = tempEntryOwner(entry.path().filename().string());
    if (owner == 0 || !processHasEnded(owner)) continue;
    // A link goes itself, never what it points to. Another start may be clearing the same
    // entry at this moment: what it took is gone either way.
    std::error_code ignored;
    if (std::filesystem::remove_all(entry.path(), ignored) > 0) ++removed;
  }
  return removed;
}

}  // namespace quillora
