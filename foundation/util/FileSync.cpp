/*
 * Opens the file afresh by its path and syncs it, so the writer must have flushed its own buffers
 * first.
 */
#include "foundation/util/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {

bool syncFileToDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!synced) errno = error;
  return synced;
}

}  // namespace quillora
