#include "foundation/util/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool readAll(int fd, uintmax_t maxBytes, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (text.size() + static_cast<size_t>(got) > maxBytes) return false;
    text.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

bool readFileContents(const PathString& path, uintmax_t maxBytes, std::string& text) {
  text.clear();
  if (path.empty()) return false;
  // Non-blocking, so that opening a FIFO with no writer returns at once; the check below
  // refuses it before anything is read.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return false;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return false;
  const bool read = readAll(file.get(), maxBytes, text);
  if (!read) text.clear();
  return read;
}

}  // namespace quillora
