/*
 * Holds the project file's path, its link-free path and its bytes as last read or written, and
 * compares them with the disk. remember() has to follow each read and write, or the program's own
 * save would look like a change from outside. A Look goes into changeAt(), whose result noteOn()
 * turns into a text id and names; change() and changeNote() do the same for the remembered path,
 * with a fresh look each time.
 */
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
constexpr uint32_t kLeadsElsewhereNote = 61755;

// Links are followed as far as the path exists and the rest is only tidied, so a deleted file
// still has a result. On an error the absolute path stands in.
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
    // A failed stat leaves info zeroed; sameAs() then sees inode 0 and does not take the file for
    // untouched.
    if (look.exists) ::stat(path.c_str(), &look.info);
    return look;
  }
  look.exists = true;
  // The identity of what was opened, so that a file swapped in meanwhile is not taken for it.
  const FileDescriptor file(::dup(::fileno(stream.get())));
  // Here exists is true and read false, which changeAt() counts as changed.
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
  // With differing times the bytes decide, but only if both looks read them: two unreadable files
  // must not pass as equal through their empty bytes.
  return untouched || (read && other.read && bytes == other.bytes);
}

void ProjectOnDisk::remember(const PathString& file, std::string bytes) {
  held_ = true;
  file_ = file;
  // Resolved now and kept, so that a link redirected later shows as a difference in changeAt().
  canonical_ = canonicalOf(file);
  bytes_ = std::move(bytes);
}

void ProjectOnDisk::forget() {
  held_ = false;
  file_.clear();
  canonical_.clear();
  bytes_.clear();
  // Clearing alone may keep the memory of a large project allocated.
  bytes_.shrink_to_fit();
}

bool ProjectOnDisk::isAt(const PathString& path) const {
  if (!held_ || path.empty()) return false;
  const std::filesystem::path spelled = std::filesystem::path(path.toAbsolute().str()).lexically_normal();
  // The spelling is compared first without following links, so the remembered path still matches
  // after it was made to lead elsewhere: "/a/./p.qlp" matches "/a/p.qlp". The second test finds
  // other links to the same file.
  return spelled == std::filesystem::path(file_.str()).lexically_normal() || canonicalOf(path) == canonical_;
}

ProjectOnDisk::Change ProjectOnDisk::changeAt(const PathString& path, const Look& look) const {
  if (!held_) return Change::kNone;
  // The order matters: a missing file is gone wherever its path leads, and another file is
  // kElsewhere even when its bytes are equal.
  if (!look.exists) return Change::kGone;
  if (canonicalOf(path) != canonical_) return Change::kElsewhere;
  return !look.read || look.bytes != bytes_ ? Change::kChanged : Change::kNone;
}

ProjectOnDisk::Change ProjectOnDisk::change() const {
  return held_ ? changeAt(file_, Look::at(file_)) : Change::kNone;
}

ProjectOnDisk::Note ProjectOnDisk::noteOn(Change change, const PathString& path) const {
  switch (change) {
    case Change::kChanged:
      return {kChangedOnDiskNote, {path.str()}};
    case Change::kGone:
      return {kGoneFromDiskNote, {path.str()}};
    case Change::kElsewhere:
      return {kLeadsElsewhereNote, {path.str(), canonicalOf(path)}, true};
    case Change::kNone:
      break;
  }
  // The empty note has textId 0, which changeNote() takes as nothing to say.
  return {};
}

std::string ProjectOnDisk::changeNote() const {
  const Note note = noteOn(change(), file_);
  return note.textId == 0 ? std::string() : textWithNames(TextBuffer::loadedString(note.textId), note.names);
}

}  // namespace quillora
