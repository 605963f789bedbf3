#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "foundation/util/ReplacedFileAccess.h"

namespace quillora {

// The one way a file the program writes takes the place of its target. The content goes
// to a temporary file beside the target and is renamed over it only when complete and on
// the disk, so a write that fails (or a program that stops) keeps the old file byte for
// byte.
//
// - A target that is a symbolic link (or a chain of them) stays a link: the file it names
//   gets the new content. A relative link is read from the link's folder. Another user's
//   link in a sticky folder every user may write (like /tmp) is not followed, unless that
//   user owns the folder (WriteTarget): the write is refused before anything is written.
// - The temporary is its writer's alone (mode 0600) until its content is complete. Only
//   then does it get who may use the file (ReplacedFileAccess), just before the rename:
//   a replaced file keeps its permission bits, its access list and extended attributes,
//   and its owner and group where the writer may set them; a new file gets the mode
//   open(2) gives it (the umask taken off), or the folder's default access list where it
//   has one.
// - A file the user may not write (its mode or access list deny it, it is immutable or
//   append-only, or its disk is read-only) is refused as writing into it would be: the
//   rename needs only the folder's permission, and would pass over the file's own.
// - A file of several names (hard links) is replaced under the name written to: its
//   other names keep the old content.
// - The folder is flushed after the rename, so the new name is on the disk with the
//   content when the write reports success.
// - The temporary is named ".quillora-<pid>-XXXXXX.tmp" (at most 31 bytes, six random
//   letters or digits): it fits any folder the target's name fits in, however long that
//   name is, and it says which process it belongs to.
// - Before a write, the temporaries that writers of ended processes left in the folder
//   (killed before their rename) are removed: only names of exactly that form, only plain
//   files of this user (never what a link names), only when the process of the id no longer
//   runs (kill answers ESRCH) and nothing holds the file's lock. Each writer holds the lock
//   on its temporary, so one of a live writer on another machine sharing the folder stays.
//
// A failure leaves its errno in error() (and errno); the writer notes it for its message.
// A link that is not followed fails with EACCES and is noted here, named with its owner
// (WriteError.h), since only this knows it.
class ReplacingFile {
 public:
  // How many bytes a temporary's name has at most.
  static constexpr size_t kLongestTemporaryName = 31;

  ReplacingFile() = default;
  // An uncommitted file is abandoned.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Makes the temporary beside the target. Fails with EEXIST when a file is there and
  // replace is off, with EISDIR for a folder, ENXIO for anything else that is no plain
  // file (a device, a pipe), EACCES, EPERM or EROFS for a file the user may not write, and
  // EACCES for a link that is not followed. newMode is what a new file is created with,
  // before the umask. A file still open is abandoned first.
  bool open(const std::string& target, bool replace, mode_t newMode = 0666);
  bool isOpen() const { return file_ != nullptr; }
  // The temporary as a C stream, positioned at its start; null when nothing is open.
  std::FILE* file() const { return file_; }
  // Appends the bytes; false (errno kept in error()) when they cannot be written.
  bool write(const void* data, size_t size);

  // Gives the temporary the file's rights, flushes it to the disk and renames it over the
  // target (without replace, only when nothing has taken the name meanwhile), then flushes
  // the folder. A check set with checkBeforeReplace is asked just before the rename.
  // False, with the temporary removed and the target as it was, when any step fails or
  // nothing is open; only when the folder's flush fails after the rename does the target
  // hold the new content all the same (the disk may not have kept the new name).
  bool commit();
  // Closes and removes the temporary; the target stays as it was.
  void abandon();

  // Asked with the target (links followed) once the temporary is complete, just before it
  // takes the target's place: false leaves the target as it is, and the commit fails with
  // ECANCELED. For a caller that must not write over what another program put there while
  // it wrote. Empty for none; it stays for every later commit.
  using ReplaceCheck = std::function<bool(const std::string& target)>;
  void checkBeforeReplace(ReplaceCheck check) { check_ = std::move(check); }

  // The errno of the last failure; 0 when nothing failed.
  int error() const { return error_; }
  // The file that is replaced, links followed; empty before open.
  const std::string& target() const { return target_; }
  // The temporary's path while open.
  const std::string& temporary() const { return temporary_; }

  // Called with each temporary's descriptor and path the moment it is made, before
  // anything is written to it (a test sees the rights it was made with); null for none.
  using TemporaryWatcher = void (*)(int fd, const std::string& temporary);
  static void setTemporaryWatcher(TemporaryWatcher watcher);

  // Whether the name (no folder) is of the temporaries' form, and the process id it carries.
  static bool isTemporaryName(const std::string& name, pid_t& owner);
  // Removes the temporaries of ended writers from the folder ("" is the current folder)
  // as open does. How many went.
  static int removeEndedWritersTemporaries(const std::string& folder);

 private:
  bool fail(int error);

  std::FILE* file_ = nullptr;
  // Who may use the file once it is complete.
  ReplacedFileAccess access_;
  ReplaceCheck check_;
  std::string target_;
  std::string temporary_;
  bool replace_ = true;
  int error_ = 0;
};

}  // namespace quillora
