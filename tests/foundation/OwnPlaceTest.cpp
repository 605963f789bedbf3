// Which folders and files are the person's own: the person is this process (the
// superuser, as the tests run), the other user "nobody", who needs no rights of its own.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/util/OwnPlace.h"
#include "support/TestSupport.h"

using namespace quillora;

// The test programs compile their files in batches: helpers here keep to this namespace.
namespace own_place_test {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOther = 65534;
// A group none of the person's, and a user of an access list's entry (neither needs an
// account).
constexpr gid_t kForeignGroup = 4242;
constexpr uid_t kListedUser = 4343;

void makeFolder(const fs::path& folder, mode_t mode, uid_t owner = 0, gid_t group = 0) {
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), owner, group), 0) << folder;
  ASSERT_EQ(::chmod(folder.c_str(), mode), 0) << folder;
}

void makeFile(const fs::path& file, mode_t mode, uid_t owner = 0) {
  std::ofstream(file) << "settings";
  ASSERT_EQ(::chown(file.c_str(), owner, owner), 0) << file;
  ASSERT_EQ(::chmod(file.c_str(), mode), 0) << file;
}

void makeLink(const fs::path& target, const fs::path& link, uid_t owner = 0) {
  fs::create_symlink(target, link);
  ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0) << link;
}

// Whether the superuser's group is its private one here: named as it, listing nobody.
bool rootGroupIsPrivate() {
  const passwd* account = ::getpwuid(0);
  const group* entry = ::getgrgid(0);
  return account && entry && account->pw_gid == 0 && std::string(entry->gr_name) == account->pw_name &&
         (!entry->gr_mem || !entry->gr_mem[0]);
}

std::string nameOf(uid_t user) {
  const passwd* account = ::getpwuid(user);
  return account ? account->pw_name : std::to_string(user);
}

}  // namespace

TEST(OwnPlace, OnlyPlacesNoOtherUserCanChangeAreTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  enum Check { kFolder, kFile, kMake };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> setUp;
    Check check;
    const char* path;
    // The place that is not the person's own, its owner and why; null when all are.
    const char* foreign = nullptr;
    uid_t owner = 0;
    uint32_t text = 0;
  };
  constexpr uint32_t kOwner = 61720;
  constexpr uint32_t kWriters = 61721;
  // Every case starts from the person's folder "mine" and a folder every user may write
  // with the sticky bit, "shared", like /tmp.
  const Case cases[] = {
      {"the person's folder", [](const fs::path&) {}, kFolder, "mine"},
      {"the person's folder in the shared one", [](const fs::path& r) { makeFolder(r / "shared/own", 0700); },
       kFolder, "shared/own"},
      {"the shared folder itself", [](const fs::path&) {}, kFolder, "shared", "shared", 0, kWriters},
      {"another user's folder in the shared one",
       [](const fs::path& r) {
         makeFolder(r / "shared/.config", 0777, kOther, kOther);
         makeFolder(r / "shared/.config/quillora", 0777, kOther, kOther);
       },
       kFolder, "shared/.config/quillora", "shared/.config", kOther, kOwner},
      {"the person's folder below another user's",
       [](const fs::path& r) {
         makeFolder(r / "theirs", 0755, kOther, kOther);
         makeFolder(r / "theirs/own", 0700);
       },
       kFolder, "theirs/own", "theirs", kOther, kOwner},
      {"a folder above that every user may write, without the sticky bit",
       [](const fs::path& r) {
         makeFolder(r / "open", 0777);
         makeFolder(r / "open/own", 0700);
       },
       kFolder, "open/own", "open", 0, kWriters},
      {"a folder the person's group may write, with no other members",
       [](const fs::path& r) { makeFolder(r / "team", 0770); }, kFolder, "team",
       rootGroupIsPrivate() ? nullptr : "team", 0, rootGroupIsPrivate() ? 0u : kWriters},
      {"a folder another group may write",
       [](const fs::path& r) { makeFolder(r / "team", 0770, 0, kForeignGroup); }, kFolder, "team", "team", 0,
       kWriters},
      {"a folder whose access list lets another user write",
       [](const fs::path& r) {
         makeFolder(r / "team", 0750);
         const test::ToolResult set = test::runTool("setfacl -m u:" + std::to_string(kListedUser) + ":rwx " +
                                                    test::shellQuoted((r / "team").string()) + " 2>&1");
         ASSERT_EQ(set.exitCode, 0) << set.output << "(scripts/setup.sh installs the package acl)";
       },
       kFolder, "team", "team", 0, kWriters},
      {"another user's link in the shared folder, to the person's folder",
       [](const fs::path& r) { makeLink(r / "mine", r / "shared/link", kOther); }, kFolder, "shared/link/sub",
       "shared/link", kOther, kOwner},
      {"the person's link to another user's folder",
       [](const fs::path& r) {
         makeFolder(r / "theirs", 0755, kOther, kOther);
         makeLink(r / "theirs", r / "mine/link");
       },
       kFolder, "mine/link/quillora", "theirs", kOther, kOwner},
      // Lexically ".." would climb back into "mine"; the kernel climbs from where the link led.
      {"'..' after a link",
       [](const fs::path& r) {
         makeFolder(r / "deep", 0755);
         makeFolder(r / "deep/er", 0755);
         makeFolder(r / "deep/x", 0755, kOther, kOther);
         makeLink("../deep/er", r / "mine/up");
       },
       kFolder, "mine/up/../x", "deep/x", kOther, kOwner},
      {"missing folders below the person's", [](const fs::path&) {}, kFolder, "mine/a/b"},
      {"missing folders below another user's",
       [](const fs::path& r) { makeFolder(r / "theirs", 0700, kOther); }, kFolder, "theirs/a/b", "theirs",
       kOther, kOwner},
      {"the person's file", [](const fs::path& r) { makeFile(r / "mine/f", 0600); }, kFile, "mine/f"},
      {"a missing file in the person's folder", [](const fs::path&) {}, kFile, "mine/f"},
      {"another user's file in the person's folder",
       [](const fs::path& r) { makeFile(r / "mine/f", 0600, kOther); }, kFile, "mine/f", "mine/f", kOther,
       kOwner},
      {"a file every user may write", [](const fs::path& r) { makeFile(r / "mine/f", 0666); }, kFile,
       "mine/f", "mine/f", 0, kWriters},
      // Another user may add the file first, or a link in its place.
      {"a file in the shared folder", [](const fs::path& r) { makeFile(r / "shared/f", 0600); }, kFile,
       "shared/f", "shared", 0, kWriters},
      {"the person's link to a file in another user's folder",
       [](const fs::path& r) {
         makeFolder(r / "theirs", 0755, kOther, kOther);
         makeFile(r / "theirs/real", 0600);
         makeLink(r / "theirs/real", r / "mine/f");
       },
       kFile, "mine/f", "theirs", kOther, kOwner},
      {"another user's link in the person's folder",
       [](const fs::path& r) {
         makeFile(r / "mine/real", 0600);
         makeLink("real", r / "mine/f", kOther);
       },
       kFile, "mine/f", "mine/f", kOther, kOwner},
      {"missing folders made", [](const fs::path&) {}, kMake, "shared/own/quillora"},
      // Another user, racing the program, made the first folder it would have made.
      {"a folder another user made first",
       [](const fs::path& r) { makeFolder(r / "shared/own", 0777, kOther, kOther); }, kMake,
       "shared/own/quillora", "shared/own", kOther, kOwner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = test::scratchFolder();
    makeFolder(root / "mine", 0700);
    makeFolder(root / "shared", 01777);
    c.setUp(root);
    const fs::path path = root / c.path;
    OwnPlace place;
    const bool own = c.check == kFolder ? place.folder(path.string())
                     : c.check == kFile ? place.file(path.string())
                                        : place.make(path.string());
    EXPECT_EQ(own, c.foreign == nullptr);
    const WriteRefusal refusal = place.refusal();
    if (!c.foreign) {
      EXPECT_EQ(refusal.textId, 0u);
      EXPECT_TRUE(place.foreign().empty()) << place.foreign();
      if (c.check == kMake) {
        // Made for the person alone, as the desktop's rules ask.
        for (const fs::path& made : {path.parent_path(), path}) {
          struct stat info {};
          ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
          EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
        }
      }
      continue;
    }
    EXPECT_EQ(refusal.textId, c.text);
    EXPECT_EQ(refusal.names, (std::vector<std::string>{(root / c.foreign).string(), nameOf(c.owner)}));
    // Nothing is made inside a place another user has.
    if (c.check == kMake) {
      EXPECT_FALSE(fs::exists(path));
    }
  }
}

}  // namespace own_place_test
