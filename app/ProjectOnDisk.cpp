#include "app/ProjectOnDisk.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include "foundation/util/FileContents.h"
#include "foundation/util/FileDescriptor.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/xml/XmlReader.h"

namespace quillora {

namespace {

constexpr uint32_t kChangedOnDiskNote = 61752;
constexpr uint32_t kGoneFromDiskNote = 61753;

std::string canonicalOf(const PathString& path) {
  std::error_code error;
  const std::filesystem::path plain = std::filesystem::weakly_canonical(path.toAbsolute().str(), error);
  return error ? path.toAbsolute().str() : plain.string();
}

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

ProjectOnDisk::Look ProjectOnDisk::Look::at(const PathString& path) {
  Look look;
  ReadFailure failure;
  const FileHandle stream = openPlainFile(path, &failure);
  if (!stream) {
    // What cannot be read (a pipe, no permission) is there all the same.
    look.exists =
        failure.kind != ReadFailure::Kind::kSystem || (failure.error != ENOENT && failure.error != ENOTDIR);
    if (look.exists) ::stat(path.c_str(), &look.info);
    return look;
  }
  look.exists = true;
  // The identity of what was opened, so that a file swapped in meanwhile is not taken for it.
  const FileDescriptor file(::dup(::fileno(stream.get())));
  if (!file || ::fstat(file.get(), &look.info) != 0) return look;
  look.read = readFileContents(file, XmlReader::maxFileBytes, look.bytes);
  return look;
}

bool ProjectOnDisk::Look::sameAs(const Look& other) const {
  if (!exists || !other.exists) return exists == other.exists;
  // Any write changes the change time, and a file put in its place has another inode.
  const bool untouched = info.st_ino != 0 && info.st_dev == other.info.st_dev &&
                         info.st_ino == other.info.st_ino && info.st_size == other.info.st_size &&
                         sameTime(info.st_mtim, other.info.st_mtim) &&
                         sameTime(info.st_ctim, other.info.st_ctim);
  return untouched || (read && other.read && bytes == other.bytes);
}

void ProjectOnDisk::remember(const PathString& file, std::string bytes) {
  held_ = true;
  file_ = file;
  canonical_ = canonicalOf(file);
  bytes_ = std::move(bytes);
}

void ProjectOnDisk::forget() {
  held_ = false;
  file_.clear();
  canonical_.clear();
  bytes_.clear();
  bytes_.shrink_to_fit();
}

bool ProjectOnDisk::isAt(const PathString& path) const {
  return held_ && !path.empty() && canonicalOf(path) == canonical_;
}

bool ProjectOnDisk::changedIn(const Look& look) const {
  return held_ && look.exists && (!look.read || look.bytes != bytes_);
}

ProjectOnDisk::Change ProjectOnDisk::change() const {
  if (!held_) return Change::kNone;
  const Look look = Look::at(file_);
  if (!look.exists) return Change::kGone;
  return changedIn(look) ? Change::kChanged : Change::kNone;
}

std::string ProjectOnDisk::changeNote() const {
  switch (change()) {
    case Change::kChanged:
      return textWithNames(TextBuffer::loadedString(kChangedOnDiskNote), {file_.str()});
    case Change::kGone:
      return textWithNames(TextBuffer::loadedString(kGoneFromDiskNote), {file_.str()});
    default:
      return {};
  }
}

}  // namespace quillora
