#include "foundation/util/OwnPlace.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/util/WriteTarget.h"

namespace quillora {

namespace {

// As the kernel counts them: a longer chain is taken for a loop, and nothing goes through it.
constexpr int kMostLinksFollowed = 40;
// More folders than any path holds: each round makes one or finds one made meanwhile.
constexpr int kMostFoldersMade = 4096;
// "%s belongs to another user, %s ..." and "%s may be changed by users other than its
// owner, %s ...": the place and its owner.
constexpr uint32_t kOtherOwnerText = 61720;
constexpr uint32_t kOtherWritersText = 61721;

std::deque<std::string> componentsOf(const std::string& path) {
  std::deque<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string childPath(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string parentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// A relative path is taken from the current folder, as every call on it would be.
std::string absolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::vector<char> folder(PATH_MAX);
  return ::getcwd(folder.data(), folder.size()) ? childPath(folder.data(), path) : path;
}

bool readLinkText(const std::string& link, std::string& text) {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return false;
  text.assign(buffer.data(), static_cast<size_t>(length));
  return true;
}

// Whether an account other than the user has the group as its primary group. The whole
// account database is read: whoever has the group writes what it may. An account database
// that cannot be read through counts as one that has such an account.
bool anotherAccountHasGroup(gid_t group, uid_t user) {
  std::vector<char> text(16384);
  passwd account{};
  passwd* found = nullptr;
  bool another = false;
  ::setpwent();
  for (;;) {
    const int error = ::getpwent_r(&account, text.data(), text.size(), &found);
    // The entry that did not fit is read again with more room.
    if (error == ERANGE && text.size() < (1u << 20)) {
      text.resize(text.size() * 2);
      continue;
    }
    if (error == ENOENT) break;
    if (error != 0 || !found) {
      another = true;
      break;
    }
    if (account.pw_gid == group && account.pw_uid != user) {
      another = true;
      break;
    }
  }
  ::endpwent();
  return another;
}

// Whether the group is the user's private group: the user's primary group, of the user's
// name, that no other account has, as its primary group or as a member.
bool lookUpPrivateGroup(gid_t group, uid_t user) {
  std::vector<char> accountText(4096);
  passwd account{};
  passwd* foundAccount = nullptr;
  while (::getpwuid_r(user, &account, accountText.data(), accountText.size(), &foundAccount) == ERANGE &&
         accountText.size() < 65536)
    accountText.resize(accountText.size() * 2);
  if (!foundAccount || !account.pw_name || account.pw_gid != group) return false;
  const std::string name = account.pw_name;
  std::vector<char> groupText(4096);
  struct group entry {};
  struct group* foundGroup = nullptr;
  while (::getgrgid_r(group, &entry, groupText.data(), groupText.size(), &foundGroup) == ERANGE &&
         groupText.size() < 1 << 20)
    groupText.resize(groupText.size() * 2);
  if (!foundGroup || !entry.gr_name || name != entry.gr_name) return false;
  for (char** member = entry.gr_mem; member && *member; ++member) {
    if (name != *member) return false;
  }
  return !anotherAccountHasGroup(group, user);
}

// The same, looked up once a run for each group: a folder of saved effects may hold tens of
// thousands of files the group may write, each asking.
bool isPrivateGroup(gid_t group, uid_t user) {
  static std::mutex lock;
  static std::map<std::pair<gid_t, uid_t>, bool> known;
  const std::lock_guard<std::mutex> hold(lock);
  const auto key = std::make_pair(group, user);
  if (const auto found = known.find(key); found != known.end()) return found->second;
  return known[key] = lookUpPrivateGroup(group, user);
}

// A device, a pipe or a socket: no reader or writer of the program takes one, and each
// says why in its own words.
bool isLeftToItsReader(const struct stat& info) {
  return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode);
}

// Frees what the access list calls hand out.
struct AccessListFree {
  void operator()(void* data) const { ::acl_free(data); }
};
using AccessList = std::unique_ptr<std::remove_pointer_t<acl_t>, AccessListFree>;

// The place's access list (the one its mode stands for where it has none); null when it
// cannot be read. An opened descriptor is asked first: its list is that of what was opened.
AccessList accessListOf(const std::string& path, int fd) {
  if (fd >= 0) {
    if (acl_t list = ::acl_get_fd(fd)) return AccessList(list);
    // A descriptor that only holds the place (O_PATH) is asked through its name in /proc.
    const std::string held = "/proc/self/fd/" + std::to_string(fd);
    if (acl_t list = ::acl_get_file(held.c_str(), ACL_TYPE_ACCESS)) return AccessList(list);
  }
  return AccessList(::acl_get_file(path.c_str(), ACL_TYPE_ACCESS));
}

bool entryMayWrite(acl_entry_t entry) {
  acl_permset_t permissions = nullptr;
  return ::acl_get_permset(entry, &permissions) == 0 && ::acl_get_perm(permissions, ACL_WRITE) == 1;
}

// Whether the access list lets a user other than the owner, the user or root write, or a
// group other than the user's private group: its mask bounds what the named users and the
// groups may do. The owner's own entry gives only the owner anything.
bool othersMayWriteByList(acl_t list, gid_t ownerGroup, uid_t user) {
  bool maskWrites = true;
  acl_entry_t entry = nullptr;
  for (int at = ACL_FIRST_ENTRY; ::acl_get_entry(list, at, &entry) == 1; at = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    if (::acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK) maskWrites = entryMayWrite(entry);
  }
  for (int at = ACL_FIRST_ENTRY; ::acl_get_entry(list, at, &entry) == 1; at = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    if (::acl_get_tag_type(entry, &tag) != 0) return true;
    if (tag == ACL_USER_OBJ || tag == ACL_MASK || !entryMayWrite(entry)) continue;
    if (tag == ACL_OTHER) return true;
    if (!maskWrites) continue;
    if (tag == ACL_GROUP_OBJ) {
      if (!isPrivateGroup(ownerGroup, user)) return true;
      continue;
    }
    void* qualifier = ::acl_get_qualifier(entry);
    if (!qualifier) return true;
    bool other = true;
    if (tag == ACL_USER) {
      const uid_t named = *static_cast<uid_t*>(qualifier);
      other = named != user && named != 0;
    } else if (tag == ACL_GROUP) {
      other = !isPrivateGroup(*static_cast<gid_t*>(qualifier), user);
    }
    ::acl_free(qualifier);
    if (other) return true;
  }
  return false;
}

// Whether a user other than the place's owner, the user or root may write it: its other
// bits, or its group bits, which are the mask of its access list where it has one. Only
// the access list says who those are; one that cannot be read is taken to let anybody.
bool othersMayWrite(const std::string& path, const struct stat& info, int fd, uid_t user) {
  if ((info.st_mode & S_IWOTH) != 0) return true;
  if ((info.st_mode & S_IWGRP) == 0) return false;
  const AccessList list = accessListOf(path, fd);
  if (!list) return true;
  return othersMayWriteByList(list.get(), info.st_gid, user);
}

}  // namespace

void OwnPlace::clear() {
  foreign_.clear();
  foreignOwner_ = 0;
  reason_ = 0;
  reached_.clear();
}

bool OwnPlace::judge(const std::string& path, const struct stat& info, bool above, int fd) {
  const uid_t user = ::geteuid();
  uint32_t reason = 0;
  if (info.st_uid != user && info.st_uid != 0) {
    reason = kOtherOwnerText;
  } else if (!S_ISLNK(info.st_mode)) {  // a link's own bits give nobody anything
    const bool sticky = above && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0;
    if (!sticky && othersMayWrite(path, info, fd, user)) reason = kOtherWritersText;
  }
  if (reason == 0) return true;
  foreign_ = path;
  foreignOwner_ = info.st_uid;
  reason_ = reason;
  return false;
}

bool OwnPlace::walk(const std::string& path, std::string* missing, bool endsAbove) {
  clear();
  if (missing) missing->clear();
  std::deque<std::string> rest = componentsOf(absolutePath(path));
  // Whatever is left when the walk stops early: where the path would lead.
  const auto reachedWith = [&rest](std::string at) {
    for (const std::string& name : rest) at = childPath(at, name);
    return at;
  };
  std::string at = "/";
  struct stat info {};
  if (::lstat("/", &info) == 0 && !judge("/", info, !rest.empty() || endsAbove)) return false;
  int links = 0;
  while (!rest.empty()) {
    const std::string name = std::move(rest.front());
    rest.pop_front();
    if (name == ".") continue;
    // The folder reached is a real one: its parent is the one above it on the disk.
    if (name == "..") {
      at = parentOf(at);
      continue;
    }
    const std::string next = childPath(at, name);
    if (::lstat(next.c_str(), &info) != 0) {
      if (missing && errno == ENOENT) *missing = next;
      reached_ = reachedWith(next);
      return true;
    }
    if (!judge(next, info, !rest.empty() || endsAbove)) return false;
    if (S_ISLNK(info.st_mode)) {
      std::string text;
      if (++links > kMostLinksFollowed || !readLinkText(next, text)) {
        reached_ = reachedWith(next);
        return true;
      }
      const std::deque<std::string> target = componentsOf(text);
      rest.insert(rest.begin(), target.begin(), target.end());
      if (text.front() == '/') at = "/";
      continue;
    }
    at = next;
    if (!S_ISDIR(info.st_mode)) {
      reached_ = reachedWith(at);
      return true;
    }
  }
  reached_ = at;
  return true;
}

bool OwnPlace::folder(const std::string& path) {
  return walk(path, nullptr);
}

bool OwnPlace::folderToMakeIn(const std::string& path) {
  return walk(path, nullptr, true);
}

bool OwnPlace::file(const std::string& path) {
  std::string current = absolutePath(path);
  for (int links = 0; links <= kMostLinksFollowed; ++links) {
    const size_t slash = current.rfind('/');
    if (slash == std::string::npos) return walk(current, nullptr);
    const std::string name = current.substr(slash + 1);
    if (!walk(slash == 0 ? "/" : current.substr(0, slash), nullptr)) return false;
    if (name.empty() || name == "." || name == "..") return true;  // a folder, which no reader takes
    const std::string at = childPath(reached_, name);
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || isLeftToItsReader(info)) return true;
    if (!judge(at, info, false)) return false;
    std::string text;
    if (!S_ISLNK(info.st_mode) || !readLinkText(at, text)) return true;
    current = text.front() == '/' ? text : childPath(reached_, text);
  }
  clear();
  return true;
}

bool OwnPlace::entry(const std::string& path) {
  clear();
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || isLeftToItsReader(info)) return true;
  if (S_ISLNK(info.st_mode)) return file(path);
  return judge(path, info, false);
}

bool OwnPlace::make(const std::string& path) {
  for (int made = 0; made < kMostFoldersMade; ++made) {
    std::string missing;
    if (!walk(path, &missing)) return false;
    if (missing.empty()) return true;
    // One made meanwhile by someone else is judged by the next walk.
    if (::mkdir(missing.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  errno = ELOOP;
  return false;
}

FileDescriptor OwnPlace::openToRead(const std::string& path) {
  clear();
  // The folders the walk stands in, "/" first, each held open: what is judged is what the
  // next step opens in, whatever names are changed meanwhile. ".." steps back one.
  struct Folder {
    std::string path;
    FileDescriptor held;
  };
  std::vector<Folder> way;
  struct stat info {};
  const auto fromRoot = [&way, &info, this] {
    way.clear();
    FileDescriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root || ::fstat(root.get(), &info) != 0) return false;
    if (!judge("/", info, true, root.get())) return false;
    way.push_back({"/", std::move(root)});
    return true;
  };
  std::deque<std::string> rest = componentsOf(absolutePath(path));
  if (!fromRoot()) return {};
  int links = 0;
  while (!rest.empty()) {
    const std::string name = std::move(rest.front());
    rest.pop_front();
    const bool last = rest.empty();
    if (name == "." || name == "..") {
      if (name == ".." && way.size() > 1) way.pop_back();
      if (!last) continue;
      errno = EISDIR;  // a folder, which no reader takes
      return {};
    }
    const Folder& folder = way.back();
    // The file's own folder is judged as itself: another user may add names to a sticky one.
    if (last &&
        (::fstat(folder.held.get(), &info) != 0 || !judge(folder.path, info, false, folder.held.get())))
      return {};
    const std::string next = childPath(folder.path, name);
    // Nothing there, or nothing the user may look into: nothing is read.
    FileDescriptor held(::openat(folder.held.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!held || ::fstat(held.get(), &info) != 0) return {};
    // Whatever is no plain file, folder or link in the file's place is handed over as held,
    // for the reader to say what it is.
    if (last && isLeftToItsReader(info)) return held;
    if (!judge(next, info, !last, held.get())) return {};
    if (S_ISLNK(info.st_mode)) {
      std::vector<char> text(PATH_MAX);
      const ssize_t length = ::readlinkat(held.get(), "", text.data(), text.size());
      if (++links > kMostLinksFollowed || length <= 0 || static_cast<size_t>(length) >= text.size()) {
        errno = ELOOP;
        return {};
      }
      const std::deque<std::string> target =
          componentsOf(std::string(text.data(), static_cast<size_t>(length)));
      rest.insert(rest.begin(), target.begin(), target.end());
      if (text.front() == '/' && !fromRoot()) return {};
      continue;
    }
    if (!last) {
      if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return {};
      }
      way.push_back({next, std::move(held)});
      continue;
    }
    if (S_ISDIR(info.st_mode)) return held;
    // Opening never waits (a pipe put in the file's place meanwhile), and the file is
    // judged again as opened.
    FileDescriptor file(
        ::openat(folder.held.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file || ::fstat(file.get(), &info) != 0 || !judge(next, info, false, file.get())) return {};
    return file;
  }
  errno = EISDIR;  // "/" itself
  return {};
}

WriteRefusal OwnPlace::refusal() const {
  if (reason_ == 0) return {};
  return {reason_, 0, {foreign_, userNameOf(foreignOwner_)}};
}

}  // namespace quillora
