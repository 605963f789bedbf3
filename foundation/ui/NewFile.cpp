#include "foundation/ui/NewFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace quillora {

bool prepareNewFile(const PathString& path, const FileCreateInfo* /*info*/, bool overwrite) {
  if (path.empty()) return false;
  if (path.exists() && (!overwrite || !path.deleteFile())) return false;
  // Exclusive: a file that appeared since the deletion is not ours to clobber.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace quillora
