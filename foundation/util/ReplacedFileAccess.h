#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace quillora {

// Who may use a file that is being replaced, taken from the old file and given to the
// new one, so that replacing a file never changes who may read or write it:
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
class ReplacedFileAccess {
 public:
  // Reads what the file at the path grants; info is its stat.
  void read(const std::string& path, const struct stat& info);

  // The bits the new file is created with: no one gets more than the new file will
  // finally give them, so nobody can open it early with rights they are not to have.
  mode_t creationMode() const;

  // Gives the new file, open at fd and made by this process, the old file's owner and
  // group where allowed, its extended attributes and its bits. False, with errno set, on
  // an error that must stop the write (not for a right the writer lacks).
  bool applyTo(int fd) const;

 private:
  // The permission bits the new file ends with, for a group kept or not, an access list
  // given or not.
  mode_t finalMode(bool groupKept, bool listGiven) const;

  struct stat old_ {};
  std::vector<std::pair<std::string, std::string>> attributes_;
  // The access list's entries that decide the bits, when the file has a list: its owning
  // group's and its mask's permissions (three bits each).
  bool hasList_ = false;
  mode_t listGroup_ = 0;
  mode_t listMask_ = 0;
};

}  // namespace quillora
