#include "foundation/util/OwnPlace.h"

#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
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

// Whether the group is the user's private group: the user's primary group, of the user's
// name, listing nobody else. Whoever else is in it writes what the group may.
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
  return true;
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

// With an access list, the group bits are its mask: some named user or group may write.
bool hasAccessList(const std::string& path) {
  return ::lgetxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
}

}  // namespace

void OwnPlace::clear() {
  foreign_.clear();
  foreignOwner_ = 0;
  reason_ = 0;
  reached_.clear();
}

bool OwnPlace::judge(const std::string& path, const struct stat& info, bool above) {
  const uid_t user = ::geteuid();
  uint32_t reason = 0;
  if (info.st_uid != user && info.st_uid != 0) {
    reason = kOtherOwnerText;
  } else if (!S_ISLNK(info.st_mode)) {  // a link's own bits give nobody anything
    const mode_t writers = info.st_mode & (S_IWGRP | S_IWOTH);
    const bool sticky = above && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0;
    const bool ownGroup = writers == S_IWGRP && isPrivateGroup(info.st_gid, user) && !hasAccessList(path);
    if (writers != 0 && !sticky && !ownGroup) reason = kOtherWritersText;
  }
  if (reason == 0) return true;
  foreign_ = path;
  foreignOwner_ = info.st_uid;
  reason_ = reason;
  return false;
}

bool OwnPlace::walk(const std::string& path, std::string* missing) {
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
  if (::lstat("/", &info) == 0 && !judge("/", info, !rest.empty())) return false;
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
    if (!judge(next, info, !rest.empty())) return false;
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

WriteRefusal OwnPlace::refusal() const {
  if (reason_ == 0) return {};
  return {reason_, 0, {foreign_, userNameOf(foreignOwner_)}};
}

}  // namespace quillora
