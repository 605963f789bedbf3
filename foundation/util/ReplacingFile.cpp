#include "foundation/util/ReplacingFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "foundation/util/ReplacedFileAccess.h"
#include "foundation/util/UniqueTempFile.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WriteTarget.h"

namespace quillora {

namespace {

constexpr std::string_view kTemporaryPrefix = ".quillora-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryUniqueLength = 6;
constexpr size_t kTemporaryIdDigits = 10;  // a pid_t in decimal
static_assert(kTemporaryPrefix.size() + kTemporaryIdDigits + 1 + kTemporaryUniqueLength +
                  kTemporarySuffix.size() ==
              ReplacingFile::kLongestTemporaryName);

constexpr char kTemporaryUniqueLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isTemporaryUniqueLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Six letters or digits nobody can guess; a clock and a counter when the kernel has no
// random bytes to give (the exclusive creation still keeps two writers apart).
std::string temporaryUniquePart() {
  unsigned char bytes[kTemporaryUniqueLength];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static std::atomic<unsigned> counter{0};
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u + counter++;
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(mixed);
      mixed = mixed * 6364136223846793005ull + 1442695040888963407ull;
      byte ^= static_cast<unsigned char>(mixed >> 56);
    }
  }
  std::string part(kTemporaryUniqueLength, 'A');
  for (size_t i = 0; i < kTemporaryUniqueLength; ++i)
    part[i] = kTemporaryUniqueLetters[bytes[i] % (sizeof kTemporaryUniqueLetters - 1)];
  return part;
}

// The folder part of a path, with its trailing '/'; empty for a bare name.
std::string folderPartOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whether the user may change the file, as writing into it would ask: its mode and access
// list (which the superuser passes), its immutable and append-only flags (which stop the
// superuser too) and a read-only disk. A rename needs only the folder's permission, which
// would replace a file its owner keeps from being written. False with errno set when not.
bool mayChange(const std::string& file) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return false;
  // The flags are read from the file itself; one the user may not open keeps them unknown,
  // and the rename finds them then.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return true;
  int flags = 0;
  const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  if (known && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0) {
    errno = EPERM;
    return false;
  }
  return true;
}

// Flushes the folder's entries to the disk: 0, or the error. A folder that cannot be
// opened for it (one the user may write in but not list) or a file system that cannot
// flush a folder is taken as flushed.
int flushFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  if (error == EINVAL || error == EROFS) error = 0;
  return error;
}

std::atomic<ReplacingFile::TemporaryWatcher> temporaryWatcher{nullptr};

}  // namespace

void ReplacingFile::setTemporaryWatcher(TemporaryWatcher watcher) {
  temporaryWatcher.store(watcher);
}

ReplacingFile::~ReplacingFile() {
  abandon();
}

bool ReplacingFile::fail(int error) {
  error_ = error != 0 ? error : EIO;
  errno = error_;
  return false;
}

bool ReplacingFile::isTemporaryName(const std::string& name, pid_t& owner) {
  owner = 0;
  const std::string_view text(name);
  if (text.size() > kLongestTemporaryName || !text.starts_with(kTemporaryPrefix) ||
      !text.ends_with(kTemporarySuffix))
    return false;
  const std::string_view middle =
      text.substr(kTemporaryPrefix.size(), text.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
  // "<pid>-XXXXXX": the id without leading zeros.
  if (middle.size() < kTemporaryUniqueLength + 2 || middle[middle.size() - kTemporaryUniqueLength - 1] != '-')
    return false;
  const std::string_view id = middle.substr(0, middle.size() - kTemporaryUniqueLength - 1);
  for (const char c : middle.substr(id.size() + 1)) {
    if (!isTemporaryUniqueLetter(c)) return false;
  }
  if (id.empty() || id[0] < '1' || id[0] > '9') return false;
  pid_t value = 0;
  const auto [stop, error] = std::from_chars(id.data(), id.data() + id.size(), value);
  if (error != std::errc() || stop != id.data() + id.size() || value <= 0) return false;
  owner = value;
  return true;
}

int ReplacingFile::removeEndedWritersTemporaries(const std::string& folder) {
  DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!directory) return 0;
  const int folderFd = ::dirfd(directory);
  const pid_t self = ::getpid();
  const uid_t user = ::geteuid();
  int removed = 0;
  while (const dirent* entry = ::readdir(directory)) {
    pid_t owner = 0;
    if (!isTemporaryName(entry->d_name, owner) || owner == self || !processHasEnded(owner)) continue;
    // Opened without following a link: a link of that name is no temporary of ours.
    const int fd =
        ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    const bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == user;
    // A writer that still holds it runs somewhere, whatever its id means here.
    const bool free = ours && (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK);
    if (free && ::unlinkat(folderFd, entry->d_name, 0) == 0) ++removed;
    ::close(fd);
  }
  ::closedir(directory);
  return removed;
}

bool ReplacingFile::open(const std::string& target, bool replace, mode_t newMode) {
  abandon();
  error_ = 0;
  target_ = target;
  replace_ = replace;
  if (target_.empty()) return fail(ENOENT);
  WriteTarget followed;
  if (!followed.find(target_)) {
    const int error = errno;
    // Nothing but this knows the link: its name and owner go with the reason.
    noteWriteRefusal(followed.refusal());
    return fail(error);
  }
  target_ = followed.file;
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists) {
    if (S_ISDIR(existing.st_mode)) return fail(EISDIR);
    if (!replace) return fail(EEXIST);
    // As opening a pipe without a reader, or a socket, answers.
    if (!S_ISREG(existing.st_mode)) return fail(ENXIO);
    if (!mayChange(target_)) return fail(errno);
  } else if (errno != ENOENT) {
    return fail(errno);
  }

  const std::string folder = folderPartOf(target_);
  removeEndedWritersTemporaries(folder);
  const std::string stem = folder + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-";
  if (exists) {
    access_.read(target_, existing);
  } else {
    access_.readNew(folder, newMode);
  }
  // The writer's alone until the content is complete: a descriptor opened in the meantime
  // would stay valid once the file's rights are given.
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary_ = stem + temporaryUniquePart() + std::string(kTemporarySuffix);
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                ReplacedFileAccess::kTemporaryMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    temporary_.clear();
    return fail(error);
  }
  // Held while the file is written; a file system without locks just does without.
  ::flock(fd, LOCK_EX | LOCK_NB);
  if (const TemporaryWatcher watcher = temporaryWatcher.load()) watcher(fd, temporary_);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    ::close(fd);
    abandon();
    return fail(error);
  }
  return true;
}

bool ReplacingFile::write(const void* data, size_t size) {
  if (!file_) return fail(EBADF);
  if (size == 0 || std::fwrite(data, 1, size, file_) == size) return true;
  return fail(errno);
}

bool ReplacingFile::commit() {
  if (!file_) return fail(EBADF);
  int error = 0;
  // A write that failed earlier may have left no errno worth keeping: EIO then.
  if (std::fflush(file_) != 0 || std::ferror(file_)) error = errno != 0 ? errno : EIO;
  // The content is complete: now others may have what the file is to give them.
  if (error == 0 && !access_.applyTo(::fileno(file_))) error = errno;
  if (error == 0 && ::fsync(::fileno(file_)) != 0) error = errno;
  // Closing can be the first moment a delayed write error shows.
  if (std::fclose(file_) != 0 && error == 0) error = errno;
  file_ = nullptr;
  // As late as can be: only the rename itself follows.
  if (error == 0 && check_ && !check_(target_)) error = ECANCELED;
  if (error == 0) {
    if (replace_) {
      if (::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    } else if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
      error = errno;
      // A file system that cannot refuse a replacement itself: a hard link cannot replace.
      if (error == EINVAL || error == ENOSYS)
        error = ::link(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno;
      if (error == 0) ::unlink(temporary_.c_str());
    }
  }
  if (error != 0) {
    abandon();
    return fail(error);
  }
  temporary_.clear();
  // The new name must reach the disk too, or a crash could bring the old file back. The
  // file has its new content already, whatever this answers.
  const int flushed = flushFolder(folderPartOf(target_));
  return flushed == 0 || fail(flushed);
}

void ReplacingFile::abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace quillora
