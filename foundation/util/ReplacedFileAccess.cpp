#include "foundation/util/ReplacedFileAccess.h"

#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace quillora {

namespace {

// The access control list lives in this attribute; the kernel keeps the file's bits in
// step with it (user and other entries, and the mask as the group's bits).
constexpr std::string_view kAccessList = "system.posix_acl_access";
// The list a folder gives each new file in it.
constexpr std::string_view kDefaultList = "system.posix_acl_default";
// A capability gives the program in the file rights of its own: not for new content.
constexpr std::string_view kCapability = "security.capability";

constexpr size_t kListHeaderSize = sizeof(posix_acl_xattr_header);
constexpr size_t kListEntrySize = sizeof(posix_acl_xattr_entry);

// Calls fill(buffer, size) until the buffer holds what it answers (a value may grow
// between the question of its size and its reading); false with errno when it fails.
template <typename Fill>
bool readSized(std::string& buffer, Fill fill) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = fill(nullptr, 0);
    if (size < 0) return false;
    buffer.resize(static_cast<size_t>(size));
    const ssize_t got = fill(buffer.data(), buffer.size());
    if (got >= 0) {
      buffer.resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
  return false;
}

uint16_t littleEndian16(const char* bytes) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8);
}

// Calls visit(tag, its two permission bytes) for each entry of a list in its stored form;
// false when the value is no list of a version we read.
template <typename Visit>
bool forEachListEntry(std::string& list, Visit visit) {
  if (list.size() < kListHeaderSize || (list.size() - kListHeaderSize) % kListEntrySize != 0) return false;
  const auto version = static_cast<uint32_t>(littleEndian16(list.data())) |
                       static_cast<uint32_t>(littleEndian16(list.data() + 2)) << 16;
  if (version != POSIX_ACL_XATTR_VERSION) return false;
  for (size_t at = kListHeaderSize; at < list.size(); at += kListEntrySize)
    visit(littleEndian16(list.data() + at), list.data() + at + 2);
  return true;
}

// The umask, read without changing it: setting it even for a moment would give a file
// another thread makes meanwhile the wrong bits.
mode_t currentUmask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  // A kernel without the line (before 4.7) is asked the only other way.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

}  // namespace

void ReplacedFileAccess::readNew(const std::string& folder, mode_t mode) {
  replacing_ = false;
  attributes_.clear();
  hasList_ = false;
  const std::string path = folder.empty() ? "." : folder;
  std::string list;
  if (readSized(list, [&](char* out, size_t size) {
        return ::getxattr(path.c_str(), kDefaultList.data(), out, size);
      })) {
    // As the system gives a new file the folder's default list, the umask left aside: the
    // owner's, the group class's (the mask, or the owning group's without one) and the
    // others' entries, each no more than the mode gives.
    mode_t owner = 07, group = 07, mask = 07, others = 07;
    bool masked = false;
    if (forEachListEntry(list, [&](uint16_t tag, char* permission) {
          const auto bits = static_cast<mode_t>(littleEndian16(permission) & 07);
          if (tag == ACL_USER_OBJ) owner = bits;
          if (tag == ACL_GROUP_OBJ) group = bits;
          if (tag == ACL_MASK) {
            masked = true;
            mask = bits;
          }
          if (tag == ACL_OTHER) others = bits;
        })) {
      newMode_ = mode & ((owner << 6) | ((masked ? mask : group) << 3) | others);
      return;
    }
  }
  newMode_ = mode & ~currentUmask() & 07777;
}

void ReplacedFileAccess::read(const std::string& path, const struct stat& info) {
  replacing_ = true;
  old_ = info;
  attributes_.clear();
  hasList_ = false;
  std::string names;
  // A file system without extended attributes has none to give.
  if (!readSized(names, [&](char* out, size_t size) { return ::listxattr(path.c_str(), out, size); })) return;
  for (size_t at = 0; at < names.size();) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    std::string value;
    if (name.empty() || name == kCapability || !readSized(value, [&](char* out, size_t size) {
          return ::getxattr(path.c_str(), name.c_str(), out, size);
        }))
      continue;
    if (name == kAccessList) {
      listGroup_ = listMask_ = 07;
      hasList_ = forEachListEntry(value, [&](uint16_t tag, char* permission) {
        if (tag == ACL_GROUP_OBJ) listGroup_ = littleEndian16(permission) & 07;
        if (tag == ACL_MASK) listMask_ = littleEndian16(permission) & 07;
      });
    }
    attributes_.emplace_back(name, std::move(value));
  }
}

mode_t ReplacedFileAccess::finalMode(bool groupKept, bool listGiven) const {
  const mode_t others = old_.st_mode & 07;
  mode_t group = old_.st_mode & 070;
  if (hasList_ && !listGiven) group = (listGroup_ & listMask_) << 3;
  if (!groupKept) group &= others << 3;
  return (old_.st_mode & 0700) | group | others;
}

bool ReplacedFileAccess::applyTo(int fd) const {
  if (replacing_) return applyOldFileTo(fd);
  // What the folder's list or the umask left of kTemporaryMode becomes what they leave of
  // the mode asked for; the list's other entries are the folder's already.
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  if ((made.st_mode & 07777) != newMode_ && ::fchmod(fd, newMode_) != 0 && errno != EPERM) return false;
  return true;
}

bool ReplacedFileAccess::applyOldFileTo(int fd) const {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  // Only the superuser may give a file away; a file system without owners refuses too.
  const auto refused = [] { return errno == EPERM || errno == EINVAL; };
  if (made.st_uid != old_.st_uid && ::fchown(fd, old_.st_uid, static_cast<gid_t>(-1)) != 0 && !refused())
    return false;
  bool groupKept = made.st_gid == old_.st_gid;
  if (!groupKept) {
    groupKept = ::fchown(fd, static_cast<uid_t>(-1), old_.st_gid) == 0;
    if (!groupKept && !refused()) return false;
  }

  bool listGiven = false;
  for (const auto& [name, stored] : attributes_) {
    std::string value = stored;
    if (name == kAccessList && hasList_ && !groupKept) {
      // The owning group's entry would go to the writer's group: no more than others get.
      const mode_t others = old_.st_mode & 07;
      forEachListEntry(value, [&](uint16_t tag, char* permission) {
        if (tag != ACL_GROUP_OBJ) return;
        const auto narrowed = static_cast<uint16_t>(littleEndian16(permission) & others);
        permission[0] = static_cast<char>(narrowed & 0xFF);
        permission[1] = static_cast<char>(narrowed >> 8);
      });
    }
    // What cannot be given (a name space the writer may not set, a file system that
    // keeps no such attribute) is left; the bits below stand in for a list.
    const bool given = ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0;
    if (name == kAccessList) listGiven = given && hasList_;
  }
  // A list given has set the bits itself.
  if (listGiven) return true;
  // A folder's default list gave the new file one of its own, which the old file did not
  // have: it goes, so that nobody it names may use the file.
  if (::fremovexattr(fd, kAccessList.data()) != 0 && errno != ENODATA && errno != ENOTSUP) return false;
  const mode_t wanted = finalMode(groupKept, false);
  if (::fstat(fd, &made) != 0) return false;
  if ((made.st_mode & 07777) != wanted && ::fchmod(fd, wanted) != 0 && errno != EPERM) return false;
  return true;
}

}  // namespace quillora
