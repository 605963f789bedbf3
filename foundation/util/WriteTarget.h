#pragma once
#include <sys/types.h>

#include <string>

#include "foundation/util/WriteError.h"

namespace quillora {

// Where writing to a path lands. The writers read a link themselves (a link stays a link:
// the file it names is replaced), so the kernel's guard for links in shared folders
// (fs.protected_symlinks) never sees the links they follow, and they apply its rule
// themselves, whatever the system's setting: in a folder every user may write that has
// the sticky bit (like /tmp), a link whose owner is neither this user nor the folder's
// owner is another user's choice of which file this user's write replaces, and is not
// followed. The rule holds at every link of a chain.
struct WriteTarget {
  // The file written: the path with its links followed (a link's relative text read from
  // the link's folder). It may not exist yet.
  std::string file;
  // The link that was not followed, as it was reached, and its owner; empty when none.
  std::string refusedLink;
  uid_t refusedLinkOwner = 0;

  // Follows the path's links. False with errno set when they cannot be followed: EACCES
  // for a link the rule keeps (refusedLink names it), ELOOP for a chain longer than the
  // kernel follows, or what reading a link answers.
  bool find(const std::string& path);

  // The sentence that tells why the write was refused, naming the link and its owner; a
  // text id of 0 when no link was refused.
  WriteRefusal refusal() const;
};

// The user's login name, else the number as text.
std::string userNameOf(uid_t user);

}  // namespace quillora
