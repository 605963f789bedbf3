#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "foundation/util/FileDescriptor.h"
#include "foundation/util/WriteError.h"

namespace quillora {

// Whether a folder or a file is the person's own: what the program keeps there (its
// settings, saved effects, the desktop's registration) and reads back must be what the
// person put there, never what another user chose. The rule, for the effective user:
//
// - Every component of the path from "/" down, links followed where they stand (a link's
//   text read from its own folder, as the kernel does), belongs to the user or to root.
// - No component may be written by users other than its owner: not by others (the other
//   write bit), nor by its group, nor by a user or group its access list names with write
//   (within the list's mask, which the group bits show). Exempt are
//   - a folder above the one checked that has the sticky bit (like /tmp): others may add
//     names to it but not move or replace the user's, and the next component has to be
//     the user's or root's all the same;
//   - the user's private group, as its group or named in its access list: the user's
//     primary group, named as the user, that no other account has, as its primary group
//     (the whole account database is read, once a run for each group) or as a member;
//   - the user and root named in its access list.
//   A default access list gives nothing on the place itself, only to what is made in it,
//   which is judged by its own list.
// - A file (links followed) is held to the same: the user's or root's, and nobody else's to
//   write; its folder is checked as the folder itself, not as a folder above. A device, a
//   pipe or a socket in the file's place is left to the readers and writers, which take
//   none and say why in their own words.
// - What does not exist yet is nobody's: the check passes where the path ends early, and
//   where it meets something that cannot be a folder or be looked into (a file in a
//   folder's place, a folder the user may not search): nothing is read or written there.
//   make() creates the missing folders itself (0700, as the desktop's rules ask) and checks
//   again after each, so a folder another user made first, racing the program, is caught.
//
// Only the superuser can change a place that passed, so a check made before the program
// reads or writes holds while it does. What was missing holds nothing of the kind: another
// user may make it right after the check. Readers therefore open the file through
// openToRead(), which judges what it opened.
class OwnPlace {
 public:
  // The folder and every component above it.
  bool folder(const std::string& path);
  // The file's folder as folder() checks it, and the file, through its links.
  bool file(const std::string& path);
  // A file or folder listed in a folder that passed folder(): the entry alone, or the whole
  // way of a link. Cheap enough for every file of a folder.
  bool entry(const std::string& path);
  // Makes the folder where it is missing, then checks it as folder() does. False with errno
  // set (and no foreign place) when a folder cannot be made.
  bool make(const std::string& path);
  // A folder to make a folder of one's own in: checked as a folder above it, so that one
  // every user may add names to passes where it has the sticky bit (like /tmp).
  bool folderToMakeIn(const std::string& path);

  // Opens the file for reading as file() judges it, each folder of the way and the file
  // judged as opened, not by its name before: whatever another user puts in a place that
  // was missing is not what is read. A descriptor of the plain file (to read with
  // readFileContents), or of whatever else stands in its place (a folder, a pipe, a
  // device, a socket: held, not opened, for the reader to refuse by its type). None, with
  // foreign() naming the place, when it is not the person's own; none, with errno set and
  // no foreign place, when there is nothing to read (ENOENT, a folder the user may not
  // search, a file in a folder's place).
  FileDescriptor openToRead(const std::string& path);

  // The first component that is not the person's own, as it was reached; empty after a
  // check that passed.
  const std::string& foreign() const { return foreign_; }
  // The sentence that says why, naming the place and its owner; a text id of 0 when the
  // last check passed.
  WriteRefusal refusal() const;

 private:
  // With endsAbove, the last component is judged as a folder above another.
  bool walk(const std::string& path, std::string* missing, bool endsAbove = false);
  // A descriptor of the place, where one is open, for its access list.
  bool judge(const std::string& path, const struct stat& info, bool above, int fd = -1);
  void clear();

  std::string foreign_;
  uid_t foreignOwner_ = 0;
  uint32_t reason_ = 0;
  // Where the last walk led, links followed.
  std::string reached_;
};

}  // namespace quillora
