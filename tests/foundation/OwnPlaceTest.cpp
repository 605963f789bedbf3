// Which folders and files are the person's own: the person is this process (the
// superuser, as the tests run), the other user "nobody", who needs no rights of its own.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/util/FileContents.h"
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

// Whether the superuser's group is its private one here: named as it, listing nobody, and
// no other account's primary group.
bool rootGroupIsPrivate() {
  const passwd* account = ::getpwuid(0);
  const group* entry = ::getgrgid(0);
  if (!account || !entry || account->pw_gid != 0 || std::string(entry->gr_name) != account->pw_name ||
      (entry->gr_mem && entry->gr_mem[0]))
    return false;
  bool alone = true;
  ::setpwent();
  while (const passwd* other = ::getpwent()) alone = alone && (other->pw_gid != 0 || other->pw_uid == 0);
  ::endpwent();
  return alone;
}

void setAccessList(const std::string& options, const fs::path& place) {
  const test::ToolResult set =
      test::runTool("setfacl " + options + " " + test::shellQuoted(place.string()) + " 2>&1");
  ASSERT_EQ(set.exitCode, 0) << set.output << "(scripts/setup.sh installs the package acl)";
}

std::string nameOf(uid_t user) {
  const passwd* account = ::getpwuid(user);
  return account ? account->pw_name : std::to_string(user);
}

}  // namespace

TEST(OwnPlace, OnlyPlacesNoOtherUserCanChangeAreTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  // kMakeIn judges a folder to make one's own folder in (a temporary folder).
  enum Check { kFolder, kFile, kMake, kMakeIn };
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
      // An access list counts for whom it lets write, within its mask (the group bits).
      {"a folder whose access list lets another user write",
       [](const fs::path& r) {
         makeFolder(r / "team", 0750);
         setAccessList("-m u:" + std::to_string(kListedUser) + ":rwx", r / "team");
       },
       kFolder, "team", "team", 0, kWriters},
      {"a folder whose access list lets another group write",
       [](const fs::path& r) {
         makeFolder(r / "team", 0755);
         setAccessList("-m g:" + std::to_string(kForeignGroup) + ":rwx", r / "team");
       },
       kFolder, "team", "team", 0, kWriters},
      {"a file whose access list lets another user write",
       [](const fs::path& r) {
         makeFile(r / "mine/f", 0600);
         setAccessList("-m u:" + std::to_string(kListedUser) + ":rw", r / "mine/f");
       },
       kFile, "mine/f", "mine/f", 0, kWriters},
      {"an access list whose mask takes another user's write away",
       [](const fs::path& r) {
         makeFolder(r / "team", 0755);
         setAccessList("-m u:" + std::to_string(kListedUser) + ":rwx,m::rx", r / "team");
       },
       kFolder, "team"},
      {"a folder whose access list names the owner, and lets another user read",
       [](const fs::path& r) {
         makeFolder(r / "team", 0755);
         setAccessList("-m u:0:rwx,u:" + std::to_string(kListedUser) + ":rx", r / "team");
       },
       kFolder, "team"},
      // A home of the person's private group that another account may read: the mask is rwx.
      {"a folder the person's group may write, whose access list lets another user read",
       [](const fs::path& r) {
         makeFolder(r / "team", 0775);
         setAccessList("-m u:" + std::to_string(kListedUser) + ":rx", r / "team");
       },
       kFolder, "team", rootGroupIsPrivate() ? nullptr : "team", 0, rootGroupIsPrivate() ? 0u : kWriters},
      {"a folder whose access list lets the person's group write",
       [](const fs::path& r) {
         makeFolder(r / "team", 0755);
         setAccessList("-m g:0:rwx", r / "team");
       },
       kFolder, "team", rootGroupIsPrivate() ? nullptr : "team", 0, rootGroupIsPrivate() ? 0u : kWriters},
      // A default list naming the owner alone: what is made below (with the usual modes,
      // which the list's mask then follows) takes an entry for the owner and a mask that
      // writes; nobody else gets anything, and the folder itself is judged by its own list.
      {"a file made in a folder whose default access list names only its owner",
       [](const fs::path& r) {
         makeFolder(r / "home", 0755);
         setAccessList("-d -m u:0:rwx", r / "home");
         fs::create_directory(r / "home/data");
         std::ofstream(r / "home/data/f") << "settings";
       },
       kFile, "home/data/f"},
      {"a folder whose default access list lets another user write",
       [](const fs::path& r) {
         makeFolder(r / "team", 0755);
         setAccessList("-d -m u:" + std::to_string(kListedUser) + ":rwx", r / "team");
       },
       kFolder, "team"},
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
      {"the person's file below another user's folder",
       [](const fs::path& r) {
         makeFolder(r / "theirs", 0755, kOther, kOther);
         makeFolder(r / "theirs/own", 0700);
         makeFile(r / "theirs/own/f", 0600);
       },
       kFile, "theirs/own/f", "theirs", kOther, kOwner},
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
      // What another user made where the path was missing at an earlier look.
      {"a file in a folder another user made in the shared one",
       [](const fs::path& r) {
         makeFolder(r / "shared/made", 0755, kOther, kOther);
         makeFile(r / "shared/made/f", 0644, kOther);
       },
       kFile, "shared/made/f", "shared/made", kOther, kOwner},
      {"a pipe in the file's place, left to its reader",
       [](const fs::path& r) { ASSERT_EQ(::mkfifo((r / "mine/f").c_str(), 0600), 0); }, kFile, "mine/f"},
      {"missing folders made", [](const fs::path&) {}, kMake, "shared/own/quillora"},
      // Another user, racing the program, made the first folder it would have made.
      {"a folder another user made first",
       [](const fs::path& r) { makeFolder(r / "shared/own", 0777, kOther, kOther); }, kMake,
       "shared/own/quillora", "shared/own", kOther, kOwner},
      {"the shared folder, to make a folder in", [](const fs::path&) {}, kMakeIn, "shared"},
      {"a folder every user may write, without the sticky bit, to make a folder in",
       [](const fs::path& r) { makeFolder(r / "open", 0777); }, kMakeIn, "open", "open", 0, kWriters},
      // Its owner may move what the others put there.
      {"another user's sticky folder, to make a folder in",
       [](const fs::path& r) { makeFolder(r / "theirs", 01777, kOther, kOther); }, kMakeIn, "theirs",
       "theirs", kOther, kOwner},
      {"another user's link to the shared folder, to make a folder in",
       [](const fs::path& r) { makeLink(r / "shared", r / "shared/link", kOther); }, kMakeIn, "shared/link",
       "shared/link", kOther, kOwner},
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
                     : c.check == kMake ? place.make(path.string())
                                        : place.folderToMakeIn(path.string());
    EXPECT_EQ(own, c.foreign == nullptr);
    const WriteRefusal refusal = place.refusal();
    if (c.check == kFile) {
      // Opened to be read, the file gets the same verdict, and what is read is what was judged.
      OwnPlace opener;
      const FileDescriptor opened = opener.openToRead(path.string());
      const int openError = errno;
      EXPECT_EQ(opener.foreign(), place.foreign());
      EXPECT_EQ(opener.refusal().textId, refusal.textId);
      std::string text;
      ReadFailure failure;
      if (c.foreign) {
        EXPECT_FALSE(opened);
      } else if (fs::is_regular_file(path)) {
        EXPECT_TRUE(readFileContents(opened, 1024, text)) << std::strerror(openError);
        EXPECT_EQ(text, "settings");
      } else if (fs::is_fifo(path)) {
        EXPECT_FALSE(readFileContents(opened, 1024, text, &failure));
        EXPECT_EQ(failure.kind, ReadFailure::Kind::kPipe);
      } else {
        EXPECT_FALSE(opened);
        EXPECT_EQ(openError, ENOENT);
      }
    }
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

namespace {

// Accounts made for a test, removed when it ends, however it ends: the last made first, as
// an account's group goes with it only once no other account has it.
class TestAccounts {
 public:
  TestAccounts() = default;
  TestAccounts(const TestAccounts&) = delete;
  TestAccounts& operator=(const TestAccounts&) = delete;
  ~TestAccounts() {
    while (!names_.empty()) remove(names_.back());
  }

  // useradd with the options, for an account with no home folder.
  bool add(const std::string& name, const std::string& options) {
    const test::ToolResult made = test::runTool("useradd -M " + options + " " + name + " 2>&1");
    if (made.exitCode != 0) {
      ADD_FAILURE() << "useradd " << options << " " << name << ": " << made.output;
      return false;
    }
    names_.push_back(name);
    return true;
  }

  void remove(const std::string& name) {
    std::erase(names_, name);
    const test::ToolResult removed = test::runTool("userdel " + name + " 2>&1");
    EXPECT_EQ(removed.exitCode, 0) << "userdel " << name << ": " << removed.output;
    test::runTool("groupdel " + name + " 2>/dev/null");
  }

 private:
  std::vector<std::string> names_;
};

}  // namespace

// An account of its own (the superuser, who may write anything, cannot show it) with a home
// 0775 of its private group, as many desktops make them. The group stays private only while
// no other account has it, as its primary group or as a member; an access list counts only
// for whom it lets write, and naming the user is no one else.
TEST(OwnPlace, AnAccountsHomeOfItsOwnGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make accounts";
  if (test::runTool("command -v useradd userdel groupdel >/dev/null").exitCode != 0)
    GTEST_SKIP() << "useradd, userdel and groupdel (package passwd) are needed";
  const std::string suffix = std::to_string(::getpid());
  const std::string user = "qlrown" + suffix;
  TestAccounts accounts;
  ASSERT_TRUE(accounts.add(user, "-U"));
  const passwd* account = ::getpwnam(user.c_str());
  ASSERT_NE(account, nullptr) << user;
  const uid_t uid = account->pw_uid;
  const gid_t gid = account->pw_gid;
  const std::string other = std::to_string(kOther);
  const struct {
    const char* name;
    // setfacl's options for the home; none when empty.
    std::string accessList;
    // useradd's options for a second account, made for the case alone; none when empty.
    std::string secondAccount;
    // The file read, below the home; "data/f" is made by the user, in a folder of its own.
    const char* file;
    bool own;
  } cases[] = {
      {"no other account has the group", "", "", "f", true},
      {"another account may read the home by its access list", "-m u:" + other + ":rx", "", "f", true},
      {"a file the user made below a default access list naming the user", "-d -m u:" + user + ":rwx", "",
       "data/f", true},
      {"another account may write the home by its access list", "-m u:" + other + ":rwx", "", "f", false},
      {"another account's primary group", "", "-g " + user, "f", false},
      {"another account a member of the group", "", "-N -G " + user, "f", false},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path home = test::scratchFolder() / std::to_string(index++);
    makeFolder(home, 0775, uid, gid);
    makeFile(home / "f", 0600, uid);
    if (!c.accessList.empty()) setAccessList(c.accessList, home);
    const std::string second = "qlrtwo" + suffix;
    if (!c.secondAccount.empty() && !accounts.add(second, c.secondAccount)) continue;
    const fs::path file = home / c.file;
    // As the user judges it, in a process of its own (a run looks a group up once): 0 when
    // the file is the user's own and reads as written, 1 when the home is said to be one
    // others may change, 2 otherwise.
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
      // With the usual modes, which a default access list's mask then follows.
      if (file.parent_path() != home &&
          (!fs::create_directory(file.parent_path()) || !(std::ofstream(file) << "settings")))
        ::_exit(4);
      OwnPlace place;
      const FileDescriptor opened = place.openToRead(file.string());
      std::string text;
      if (opened) ::_exit(readFileContents(opened, 1024, text) && text == "settings" ? 0 : 2);
      ::_exit(place.foreign() == home.string() && place.refusal().textId == 61721 ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.own ? 0 : 1);
    if (!c.secondAccount.empty()) accounts.remove(second);
  }
}

}  // namespace own_place_test
