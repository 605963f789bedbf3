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

// Reads to the end; false when a read fails or more than size bytes come.
bool readAll(int fd, uintmax_t size, std::string& text) {
  text.resize(static_cast<size_t>(size) + 1);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(got);
  }
  if (done > size) return false;
  text.resize(done);
  return true;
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
  const auto claimed = static_cast<uintmax_t>(info.st_size);
  if (claimed > maxBytes) return false;
  // A file that holds more than it claims is no plain file (files under /proc claim
  // nothing and some read on for a long time): at most one byte beyond is read to see.
  const bool read = readAll(file.get(), claimed, text);
  if (!read) text.clear();
  return read;
}

}  // namespace quillora
