#include "foundation/util/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>

#include "foundation/util/FileDescriptor.h"
#include "foundation/util/WriteError.h"

namespace quillora {

namespace {

constexpr uint32_t kNoSuchFileText = 61670;
constexpr uint32_t kNoReadPermissionText = 61671;
constexpr uint32_t kPipeText = 61672;
constexpr uint32_t kDeviceText = 61673;
constexpr uint32_t kSocketText = 61674;
constexpr uint32_t kTooLargeText = 61675;
constexpr uint32_t kChangedText = 61676;
// The sentences of failed writes that say the same of a read.
constexpr uint32_t kFolderText = 61575;
constexpr uint32_t kNotAFolderText = 61576;
constexpr uint32_t kNameTooLongText = 61578;
constexpr uint32_t kInputOutputText = 61579;
constexpr uint32_t kTooManyOpenText = 61582;

bool fail(ReadFailure* failure, ReadFailure::Kind kind, int error = 0, uintmax_t limit = 0) {
  if (failure) *failure = {kind, error, limit};
  return false;
}

// What kind of file that is no plain file the type names; kSystem with EISDIR for a folder.
bool failForType(ReadFailure* failure, mode_t type) {
  if (S_ISDIR(type)) return fail(failure, ReadFailure::Kind::kSystem, EISDIR);
  if (S_ISFIFO(type)) return fail(failure, ReadFailure::Kind::kPipe);
  if (S_ISSOCK(type)) return fail(failure, ReadFailure::Kind::kSocket);
  return fail(failure, ReadFailure::Kind::kDevice);
}

// The descriptor of the plain file at the path, or -1. Opening does not wait for a pipe's
// writer (O_NONBLOCK); the type is checked on what was opened, so that nothing swapped in
// between a look and the open is read.
int openPlainDescriptor(const PathString& path, ReadFailure* failure, struct stat& info) {
  if (path.empty()) {
    fail(failure, ReadFailure::Kind::kSystem, ENOENT);
    return -1;
  }
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) {
    const int error = errno;
    // A socket cannot be opened at all (ENXIO): its type says more than the error.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
      failForType(failure, named.st_mode);
    else
      fail(failure, ReadFailure::Kind::kSystem, error);
    return -1;
  }
  if (::fstat(file.get(), &info) != 0) {
    fail(failure, ReadFailure::Kind::kSystem, errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    failForType(failure, info.st_mode);
    return -1;
  }
  // Reads of a plain file never wait anyway; the flag goes so that nothing downstream
  // mistakes a short read for the end.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  return file.release();
}

// Reads the size the file claims into the buffer (less when it ends sooner); false when
// a read fails, or when anything comes beyond that size, or a read there fails: such a
// file is no plain file (files under /proc claim nothing, and some read on for a long
// time or refuse a read of the wrong length).
template <typename Buffer>
bool readAll(int fd, uintmax_t size, Buffer& buffer, ReadFailure* failure) {
  try {
    buffer.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return fail(failure, ReadFailure::Kind::kSystem, ENOMEM);
  }
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = ::read(fd, buffer.data() + done, buffer.size() - done);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(failure, ReadFailure::Kind::kSystem, errno);
    }
    done += static_cast<size_t>(got);
  }
  buffer.resize(done);
  char beyond[4096];
  ssize_t got = 0;
  do {
    got = ::read(fd, beyond, sizeof beyond);
  } while (got < 0 && errno == EINTR);
  if (got != 0) return fail(failure, ReadFailure::Kind::kChanged);
  return true;
}

template <typename Buffer>
bool readOpened(int fd, const struct stat& info, uintmax_t maxBytes, Buffer& buffer, ReadFailure* failure) {
  const auto claimed = static_cast<uintmax_t>(info.st_size);
  if (claimed > maxBytes) return fail(failure, ReadFailure::Kind::kTooLarge, 0, maxBytes);
  if (readAll(fd, claimed, buffer, failure)) return true;
  buffer.clear();
  buffer.shrink_to_fit();
  return false;
}

template <typename Buffer>
bool readWhole(const PathString& path, uintmax_t maxBytes, Buffer& buffer, ReadFailure* failure) {
  buffer.clear();
  if (failure) *failure = {};
  struct stat info {};
  const FileDescriptor file(openPlainDescriptor(path, failure, info));
  if (!file) return false;
  return readOpened(file.get(), info, maxBytes, buffer, failure);
}

template <typename Buffer>
bool readWhole(const FileDescriptor& file, uintmax_t maxBytes, Buffer& buffer, ReadFailure* failure) {
  buffer.clear();
  if (failure) *failure = {};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return fail(failure, ReadFailure::Kind::kSystem, errno);
  if (!S_ISREG(info.st_mode)) return failForType(failure, info.st_mode);
  // Reads of a plain file never wait; the flag an opener may have set goes so that nothing
  // mistakes a short read for the end.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) != 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  return readOpened(file.get(), info, maxBytes, buffer, failure);
}

}  // namespace

FileHandle openPlainFile(const PathString& path, ReadFailure* failure) {
  if (failure) *failure = {};
  struct stat info {};
  FileDescriptor file(openPlainDescriptor(path, failure, info));
  if (!file) return nullptr;
  FileHandle stream(::fdopen(file.get(), "rb"));
  if (!stream) {
    fail(failure, ReadFailure::Kind::kSystem, errno);
    return nullptr;
  }
  file.release();
  return stream;
}

bool readFileContents(const PathString& path, uintmax_t maxBytes, std::string& text, ReadFailure* failure) {
  return readWhole(path, maxBytes, text, failure);
}

bool readFileContents(const PathString& path, uintmax_t maxBytes, std::vector<uint8_t>& bytes,
                      ReadFailure* failure) {
  return readWhole(path, maxBytes, bytes, failure);
}

bool readFileContents(const FileDescriptor& file, uintmax_t maxBytes, std::string& text,
                      ReadFailure* failure) {
  return readWhole(file, maxBytes, text, failure);
}

bool readFileContents(const FileDescriptor& file, uintmax_t maxBytes, std::vector<uint8_t>& bytes,
                      ReadFailure* failure) {
  return readWhole(file, maxBytes, bytes, failure);
}

ReadFailureReason readFailureReason(const ReadFailure& failure) {
  switch (failure.kind) {
    case ReadFailure::Kind::kNone:
      return {};
    case ReadFailure::Kind::kPipe:
      return {kPipeText};
    case ReadFailure::Kind::kDevice:
      return {kDeviceText};
    case ReadFailure::Kind::kSocket:
      return {kSocketText};
    case ReadFailure::Kind::kTooLarge:
      return {kTooLargeText, static_cast<int32_t>(std::min<uintmax_t>(failure.limit >> 20, INT32_MAX))};
    case ReadFailure::Kind::kChanged:
      return {kChangedText};
    case ReadFailure::Kind::kSystem:
      break;
  }
  switch (failure.error) {
    case ENOENT:
      return {kNoSuchFileText};
    case EACCES:
    case EPERM:
      return {kNoReadPermissionText};
    case EISDIR:
      return {kFolderText};
    case ENOTDIR:
      return {kNotAFolderText};
    case ENAMETOOLONG:
      return {kNameTooLongText};
    case EIO:
      return {kInputOutputText};
    case EMFILE:
    case ENFILE:
      return {kTooManyOpenText};
    default:
      return {};
  }
}

void noteReadFailure(const ReadFailure& failure) {
  if (!failure) return;
  const ReadFailureReason reason = readFailureReason(failure);
  if (reason.textId != 0)
    noteWriteRefusal(reason.textId, reason.count);
  else
    noteWriteError(failure.error != 0 ? failure.error : EIO);
}

}  // namespace quillora
