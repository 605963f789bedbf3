#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace quillora {

// Who may use a file that is being written, given to the temporary once its content is
// complete, just before it takes the file's place. Until then the temporary is the
// writer's alone (kTemporaryMode): whoever opens it earlier keeps the descriptor, and
// would read the new content with rights the old file does not give them.
//
// A replaced file's are taken from the old file, so that replacing a file never changes
// who may read or write it:
// - its owner, where the writer may give the file away (the superuser may);
// - its group, where the writer may set it (a group the writer is in); where it cannot
//   be kept, the group gets no more than the others get, as the new group is not the one
//   the old file was shared with;
// - its extended attributes, the access control list among them. Where the list cannot
//   be given, the group's bits are what the list gave the owning group (those of a file
//   with a list are its mask, which would open the file to the group as widely as to the
//   list's most trusted user);
// - its permission bits, less the set-id bits: those would hand the new content the
//   rights of whoever made it (and so, for the same reason, is no file capability given);
// - no access list where it had none: the one a folder's default list gives every new
//   file is taken off again.
// A new file gets what one made with the mode asked for gets: the folder's default access
// list where it has one, else the mode less the umask.
class ReplacedFileAccess {
 public:
  // The bits a temporary is made with: its owner's alone.
  static constexpr mode_t kTemporaryMode = 0600;

  // Reads what the file at the path grants; info is its stat.
  void read(const std::string& path, const struct stat& info);
  // Reads what a new file of the mode gets in the folder ("" is the current folder).
  void readNew(const std::string& folder, mode_t mode);

  // Gives the temporary, open at fd, made by this process with kTemporaryMode in the
  // target's folder, the rights read: the old file's owner and group where allowed, its
  // extended attributes and its bits; a new file's bits. False, with errno set, on an
  // error that must stop the write (not for a right the writer lacks).
  bool applyTo(int fd) const;

 private:
  bool applyOldFileTo(int fd) const;
  // The permission bits the new file ends with, for a group kept or not, an access list
  // given or not.
  mode_t finalMode(bool groupKept, bool listGiven) const;

  // Whether a file is replaced; else a new one gets newMode_.
  bool replacing_ = false;
  mode_t newMode_ = 0;
  struct stat old_ {};
  std::vector<std::pair<std::string, std::string>> attributes_;
  // The access list's entries that decide the bits, when the file has a list: its owning
  // group's and its mask's permissions (three bits each).
  bool hasList_ = false;
  mode_t listGroup_ = 0;
  mode_t listMask_ = 0;
};

}  // namespace quillora
