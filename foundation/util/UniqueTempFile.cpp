#include "foundation/util/UniqueTempFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "foundation/util/WriteError.h"

namespace quillora {

bool createUniqueTempFile(const char* name, PathString& path) {
  if (!path.setTempFilePath(name, true)) return false;
  const std::string extension = path.getExtension(true);
  std::string pattern = path.str();
  pattern.insert(pattern.size() - extension.size(), "-XXXXXX");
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

}  // namespace quillora
