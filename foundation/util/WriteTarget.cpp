#include "foundation/util/WriteTarget.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

namespace {

// As the kernel counts them: a longer chain is taken for a loop.
constexpr int kMostLinksWalked = 40;
// "%s is a link that %s ...": the link and its owner.
constexpr uint32_t kForeignLinkText = 61703;

// Whether the kernel's guard would follow the link (its lstat given) for this user: it is
// the user's own, or it does not stand in a sticky folder that every user may write, or
// the folder's owner put it there. False with errno set when the folder cannot be read.
bool mayFollowLink(const std::string& link, const struct stat& info, bool& allowed) {
  allowed = true;
  if (info.st_uid == ::geteuid()) return true;
  const PathString folder = PathString(link).getFolder(true);
  struct stat holder {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &holder) != 0) return false;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  allowed = (holder.st_mode & kShared) != kShared || holder.st_uid == info.st_uid;
  return true;
}

}  // namespace

bool WriteTarget::find(const std::string& path) {
  file = path;
  refusedLink.clear();
  refusedLinkOwner = 0;
  for (int hops = 0; hops <= kMostLinksWalked; ++hops) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return errno == ENOENT;
    if (!S_ISLNK(info.st_mode)) return true;
    bool allowed = true;
    if (!mayFollowLink(file, info, allowed)) return false;
    if (!allowed) {
      refusedLink = file;
      refusedLinkOwner = info.st_uid;
      errno = EACCES;
      return false;
    }
    std::string text(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(file.c_str(), text.data(), text.size());
    if (length < 0) return false;
    // A link that changed between the two calls is read again.
    if (static_cast<size_t>(length) >= text.size()) continue;
    text.resize(static_cast<size_t>(length));
    if (text.empty()) {
      errno = ENOENT;
      return false;
    }
    file = text[0] == '/' ? text : PathString(file).getFolder(true) + text;
  }
  errno = ELOOP;
  return false;
}

WriteRefusal WriteTarget::refusal() const {
  if (refusedLink.empty()) return {};
  return {kForeignLinkText, 0, {refusedLink, userNameOf(refusedLinkOwner)}};
}

std::string userNameOf(uid_t user) {
  std::vector<char> buffer(1024);
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < 65536)
    buffer.resize(buffer.size() * 2);
  if (found && found->pw_name && found->pw_name[0] != '\0') return found->pw_name;
  return std::to_string(user);
}

}  // namespace quillora
