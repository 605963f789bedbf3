// Every writer of a file the user keeps replaces it the one way: the old file's mode
// stays, and so do its access list (none where it had none, whatever the folder's default
// list gives a new file), extended attributes, owner and group where they may be kept (for
// the superuser and for a user without rights of its own), a file the user may not write
// is kept as it is, a link stays a link and the file it names gets the content (unless
// another user put the link in a folder every user may write, like /tmp: then nothing is
// written and the message names the link and its owner), a name as long as a name may be
// is written, and of the temporaries beside it only those of a running process stay. Each
// temporary is its writer's alone (0600) until it is complete. The settings and the
// desktop's registration are written only where another user neither owns nor may change
// the file or a folder above it: there nothing is written, and the reason names the place
// and its owner.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "PublishTestSupport.h"
#include "SampleProject.h"
#include "SavedFileWriters.h"
#include "foundation/util/ReplacingFile.h"
#include "foundation/util/WriteError.h"
#include "swf/PrivateTempFolder.h"

using namespace quillora;
using namespace quillora::test;

// The test programs compile their files in batches: helpers here keep to this namespace.
namespace file_replacement_test {

using namespace saved_files;

namespace {

struct Writer {
  // The name in messages, and the shared writer's.
  const char* name;
  // What the file holds, whatever else is in it.
  std::string mark;
  // The settings and the desktop's files have names of their own.
  bool fixedName = false;
  // A new file is its user's alone (the settings): a folder's default list gives nobody
  // else anything.
  bool privateFile = false;
  // A program of its own (the plug-in's host): its temporaries and its message are not
  // this process's. It writes with the SWF row's writer, which the other places try: the
  // links are what it meets alone.
  bool ownProcess = false;
  // Writes only in places that are the writer's own (the settings, the desktop's files).
  bool ownPlacesOnly = false;
};

const std::string kXmlMark = "<xml version=\"1.0\">";
const std::string kBinHexMark = "\n(This file must be converted with BinHex 4.0)";

const Writer kWriters[] = {
    {"project", kXmlMark},
    {"effect file", kXmlMark},
    {"SWF", "FWS"},
    {"compressed SWF", "CWS"},
    {"FLA 5", "\xD0\xCF\x11\xE0"},
    {"FLA 7", "\xD0\xCF\x11\xE0"},
    {"HTML", "<HTML>"},
    {"Windows projector", "MZwin"},
    {"Macintosh projector", kBinHexMark},
    {"BinHex", kBinHexMark},
    {"QuickTime", "moov"},
    {"text file", "text"},
    {.name = "plug-in host", .mark = "FWS", .ownProcess = true},
    {.name = "settings",
     .mark = "[" + std::string(kSettingsGroup) + "]",
     .fixedName = true,
     .privateFile = true,
     .ownPlacesOnly = true},
    {.name = "desktop registration", .mark = "[Desktop Entry]", .fixedName = true, .ownPlacesOnly = true},
};

enum class Place {
  PrivateFile,       // an old file of mode 0600
  Link,              // a relative link to an old file in another folder
  LongestName,       // a new file of a name of 255 bytes
  BesideTemporary,   // temporaries of an ended and of a running process beside an old file (0660)
  DefaultListOld,    // an old file of mode 0640 without a list, in a folder with a default list
  DefaultListNew,    // a new file in a folder with a default list
  Owned,             // an old file of the owner, group and bits given, written by the writer given
  SharedFolderLink,  // a link of the owner given to an old file, in a folder every user may write
  LinkToSharedLink,  // a link to such a link, of the owner given, in a folder every user may write
};

// A user without rights of its own ("nobody"), a group it is not in and a user of an
// access list's entry (neither needs an account).
constexpr uid_t kUser = 65534;
constexpr gid_t kForeignGroup = 4242;
constexpr uid_t kListedUser = 4343;

struct Ownership {
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t mode = 0;
};

struct PlaceRow {
  const char* name;
  Place place;
  // For Place::Owned: the old file, and the new one.
  Ownership before{};
  Ownership after{};
  // Whether the user without rights writes (else the superuser, this process).
  bool asUser = false;
  // Whether the old file has an access list, giving a user read and write beyond its
  // 0640 (shown as 0660: a list's mask stands in the group's bits), and an attribute.
  bool accessList = false;
  // The list's owning-group entry afterwards, where it changes (else the list is kept).
  const char* groupEntryAfter = nullptr;
  // An access list entry that keeps a user from what the bits would let it do: writing the
  // file, or (written by the superuser) reading it.
  const char* denyingEntry = nullptr;
  // The user may not write the old file: it stays as it is.
  bool readOnly = false;
  // The link of another user is not followed: nothing is written.
  bool foreignLink = false;
  // The file, or a folder it is reached through, is not the writer's own: another user
  // owns it or may change it (an access list that lets a user write counts).
  bool notOwn = false;
};

const PlaceRow kPlaces[] = {
    {"a file of mode 0600", Place::PrivateFile},
    {"a link to a file in another folder", Place::Link},
    {"a name of 255 bytes", Place::LongestName},
    {"temporaries beside the file", Place::BesideTemporary},
    {"a file without a list in a folder with a default list", Place::DefaultListOld},
    {"a new file in a folder with a default list", Place::DefaultListNew},
};

// Who may use the file, as the superuser and as a user may set it.
const PlaceRow kOwnedPlaces[] = {
    {.name = "a file with an access list",
     .place = Place::Owned,
     .before = {0, 0, 0640},
     .after = {0, 0, 0660},
     .accessList = true,
     .notOwn = true},
    {.name = "a user's file with an access list, written by the user",
     .place = Place::Owned,
     .before = {kUser, kUser, 0640},
     .after = {kUser, kUser, 0660},
     .asUser = true,
     .accessList = true,
     .notOwn = true},
    // The owning group's entry would go to the user's group.
    {.name = "a user's file with an access list, of a group the user is not in, written by the user",
     .place = Place::Owned,
     .before = {kUser, kForeignGroup, 0640},
     .after = {kUser, kUser, 0660},
     .asUser = true,
     .accessList = true,
     .groupEntryAfter = "group::---",
     .notOwn = true},
    {.name = "a file of another group",
     .place = Place::Owned,
     .before = {0, kForeignGroup, 0640},
     .after = {0, kForeignGroup, 0640}},
    // The group cannot be kept: it gets no more than others.
    {.name = "a user's file of a group the user is not in, written by the user",
     .place = Place::Owned,
     .before = {kUser, kForeignGroup, 0640},
     .after = {kUser, kUser, 0600},
     .asUser = true},
    {.name = "a user's file, written by the superuser",
     .place = Place::Owned,
     .before = {kUser, kUser, 0664},
     .after = {kUser, kUser, 0664},
     .notOwn = true},
    // Whatever the folder allows: the file's own bits and list say who may write it.
    {.name = "the superuser's file in a user's folder, written by the user",
     .place = Place::Owned,
     .before = {0, 0, 0664},
     .asUser = true,
     .readOnly = true,
     .notOwn = true},
    {.name = "a user's read-only file, written by the user",
     .place = Place::Owned,
     .before = {kUser, kUser, 0444},
     .asUser = true,
     .readOnly = true},
    {.name = "a file whose access list keeps the user from writing, written by the user",
     .place = Place::Owned,
     .before = {0, 0, 0666},
     .asUser = true,
     .denyingEntry = "u:65534:r--",
     .readOnly = true,
     .notOwn = true},
    // Nor may the user read the new content, which the bits would let it.
    {.name = "a file whose access list keeps the user from reading it, written by the superuser",
     .place = Place::Owned,
     .before = {0, 0, 0644},
     .after = {0, 0, 0644},
     .denyingEntry = "u:65534:---"},
    // Mode bits do not stop the superuser.
    {.name = "a read-only file, written by the superuser",
     .place = Place::Owned,
     .before = {0, 0, 0444},
     .after = {0, 0, 0444}},
};

// Links in a folder every user may write that has the sticky bit (mode 1777, as /tmp),
// owned by a user (kListedUser) other than the writer: a link is followed only when it is
// the writer's own or the folder's owner's, at every link of a chain.
const PlaceRow kSharedFolderLinks[] = {
    {.name = "another user's link in a shared folder",
     .place = Place::SharedFolderLink,
     .before = {kUser},
     .foreignLink = true,
     .notOwn = true},
    {.name = "the writer's own link in a shared folder",
     .place = Place::SharedFolderLink,
     .before = {0},
     .notOwn = true},
    {.name = "the shared folder owner's link in it",
     .place = Place::SharedFolderLink,
     .before = {kListedUser},
     .notOwn = true},
    {.name = "the writer's link to another user's link in a shared folder",
     .place = Place::LinkToSharedLink,
     .before = {kUser},
     .foreignLink = true,
     .notOwn = true},
};

// What a folder's default list gives every new file in it.
constexpr const char* kDefaultEntry = "u:4343:rw-";

// The attribute an old file with an access list carries besides.
constexpr const char* kAttribute = "user.quillora-test";

constexpr size_t kLongestName = 255;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    names.insert(entry.path().filename().string());
  return names;
}

mode_t modeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

Ownership ownershipOf(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return {};
  return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

// The access list as the independent tool shows it.
std::string accessListOf(const fs::path& file) {
  return runTool("getfacl --omit-header --numeric --absolute-names " + shellQuoted(file.string()) + " 2>&1")
      .output;
}

std::string attributeOf(const fs::path& file) {
  char value[64] = {};
  const ssize_t size = ::getxattr(file.c_str(), kAttribute, value, sizeof value);
  return size < 0 ? std::string() : std::string(value, static_cast<size_t>(size));
}

// Each temporary the writers made, and its bits as it was made.
struct Temporary {
  fs::path path;
  mode_t mode;
};
std::vector<Temporary> temporaries;

void noteTemporaryMode(int fd, const std::string& path) {
  struct stat info {};
  temporaries.push_back({path, ::fstat(fd, &info) == 0 ? info.st_mode & 07777 : 07777});
}

// Watches the temporaries for the scope.
class TemporaryModes {
 public:
  TemporaryModes() { ReplacingFile::setTemporaryWatcher(noteTemporaryMode); }
  ~TemporaryModes() { ReplacingFile::setTemporaryWatcher(nullptr); }
  TemporaryModes(const TemporaryModes&) = delete;
  TemporaryModes& operator=(const TemporaryModes&) = delete;
};

// Runs the write in a child process as the user without rights, with a private folder of
// its own; whether the writer reported success.
bool writeAsUser(const SavedFileWriter& writer, Inputs& in, const fs::path& folder, const fs::path& target) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0) ::_exit(3);
    ::unsetenv("XDG_RUNTIME_DIR");
    resetTempSubfolder();
    if (!createTempSubfolder(("_quillora-writer-" + std::to_string(::getpid())).c_str())) ::_exit(4);
    const bool written = writer.write(in, folder, target);
    std::error_code ignored;
    fs::remove_all(tempSubfolder().str(), ignored);
    ::_exit(written ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The name of the same extension made 255 bytes long.
std::string longestName(const fs::path& name) {
  const std::string extension = name.extension().string();
  return std::string(kLongestName - extension.size(), 'L') + extension;
}

}  // namespace

TEST(FileReplacement, EveryWriterKeepsModeLinkAndNameAndLeavesNothing) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  StubFolder stubs;
  BuiltEffectRegistry registry;
  ASSERT_TRUE(registry.built());

  const fs::path inputs = scratchFolder();
  Inputs in;
  ASSERT_TRUE(prepareInputs(in, inputs, "Replaced", 200));

  // An old settings file must read as one.
  const std::string old = "[Old]\nvalue=kept\n";
  const std::string ended = ".quillora-" + std::to_string(test::endedProcessId()) + "-Ab12Cd.tmp";
  const std::string running = ".quillora-" + std::to_string(getppid()) + "-Ab12Cd.tmp";

  // Only the superuser can make the files of other owners and groups, and write as
  // another user; the user's child reads the player stubs too.
  std::vector<PlaceRow> places(std::begin(kPlaces), std::end(kPlaces));
  if (::geteuid() == 0) {
    places.insert(places.end(), std::begin(kOwnedPlaces), std::end(kOwnedPlaces));
    places.insert(places.end(), std::begin(kSharedFolderLinks), std::end(kSharedFolderLinks));
    fs::permissions(stubs.root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  }

  // Whoever opens a temporary while it is written keeps what the file had then: it is its
  // writer's alone until its content is complete and it gets the file's rights.
  const TemporaryModes watched;
  for (const Writer& row : kWriters) {
    const SavedFileWriter* writer = findSavedFileWriter(row.name);
    ASSERT_NE(writer, nullptr) << row.name << " is not among the saved files' writers";
    for (const PlaceRow& place : places) {
      if (place.place == Place::LongestName && row.fixedName) continue;
      const bool linkPlace = place.place == Place::Link || place.place == Place::SharedFolderLink ||
                             place.place == Place::LinkToSharedLink;
      if (row.ownProcess && !linkPlace) continue;
      SCOPED_TRACE(std::string(row.name) + ", " + place.name);
      const fs::path base = inputs / "cases";
      fs::remove_all(base);
      const fs::path folder = base / "folder";
      fs::path target = folder / writer->target;
      if (place.place == Place::LongestName) target = target.parent_path() / longestName(target.filename());
      const fs::path elsewhere = base / "elsewhere";
      const fs::path real = elsewhere / ("real" + target.extension().string());
      fs::create_directories(target.parent_path());
      fs::create_directories(elsewhere);
      // What the file holds (or names) when the write is done, and its mode.
      fs::path file = target;
      mode_t mode = 0600;
      std::set<std::string> left = {target.filename().string()};
      // The links the write goes through, and the one it may not follow.
      std::vector<fs::path> links;
      fs::path refusedLink;
      switch (place.place) {
        case Place::PrivateFile:
          writeText(target, old);
          ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
          break;
        case Place::Link:
          writeText(real, old);
          ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
          fs::create_symlink(fs::relative(real, target.parent_path()), target);
          file = real;
          mode = 0640;
          break;
        case Place::SharedFolderLink:
        case Place::LinkToSharedLink: {
          writeText(real, old);
          ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
          file = real;
          mode = 0640;
          fs::path shared = target.parent_path();
          fs::path sharedLink = target;
          if (place.place == Place::LinkToSharedLink) {
            shared = base / "shared";
            sharedLink = shared / "link";
            fs::create_directories(shared);
          }
          ASSERT_EQ(::chown(shared.c_str(), kListedUser, kListedUser), 0);
          ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
          fs::create_symlink(real, sharedLink);
          ASSERT_EQ(::lchown(sharedLink.c_str(), place.before.uid, place.before.uid), 0);
          links.push_back(sharedLink);
          if (place.place == Place::LinkToSharedLink) {
            fs::create_symlink(sharedLink.lexically_relative(target.parent_path()), target);
            links.push_back(target);
          }
          if (place.foreignLink) refusedLink = sharedLink;
          break;
        }
        case Place::LongestName:
          mode = 0;  // whatever a new file gets
          break;
        case Place::BesideTemporary:
          // A mode no new file gets, under any usual umask.
          mode = 0;
          if (writer->replaces) {
            writeText(target, old);
            ASSERT_EQ(::chmod(target.c_str(), 0660), 0);
            mode = 0660;
          }
          writeText(target.parent_path() / ended, "left by a killed writer");
          writeText(target.parent_path() / running, "being written");
          left.insert(running);
          break;
        case Place::DefaultListOld:
        case Place::DefaultListNew: {
          mode = 0;  // whatever a new file gets
          if (place.place == Place::DefaultListOld) {
            writeText(target, old);
            ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
            mode = 0640;
          }
          const ToolResult set = runTool("setfacl -d -m " + std::string(kDefaultEntry) + " " +
                                         shellQuoted(target.parent_path().string()) + " 2>&1");
          ASSERT_EQ(set.exitCode, 0) << set.output << "(scripts/setup.sh installs the package acl)";
          break;
        }
        case Place::Owned:
          writeText(target, old);
          ASSERT_EQ(::chown(target.c_str(), place.before.uid, place.before.gid), 0);
          ASSERT_EQ(::chmod(target.c_str(), place.before.mode), 0);
          if (place.denyingEntry) {
            const ToolResult set = runTool("setfacl -m " + std::string(place.denyingEntry) + " " +
                                           shellQuoted(target.string()) + " 2>&1");
            ASSERT_EQ(set.exitCode, 0) << set.output << "(scripts/setup.sh installs the package acl)";
          }
          if (place.accessList) {
            const ToolResult set = runTool("setfacl -m u:" + std::to_string(kListedUser) + ":rw- " +
                                           shellQuoted(target.string()) + " 2>&1");
            ASSERT_EQ(set.exitCode, 0) << set.output << "(scripts/setup.sh installs the package acl)";
            ASSERT_EQ(::setxattr(target.c_str(), kAttribute, "kept", 4, 0), 0);
          }
          // The user writes in folders of its own.
          if (place.asUser) {
            for (const auto& entry : fs::recursive_directory_iterator(base)) {
              if (entry.is_directory()) {
                ASSERT_EQ(::chown(entry.path().c_str(), kUser, kUser), 0);
              }
            }
            ASSERT_EQ(::chown(base.c_str(), kUser, kUser), 0);
          }
          mode = 0;  // checked with the owner below
          break;
      }
      if (place.place == Place::Link) links.push_back(target);
      std::vector<fs::path> linkTexts;
      for (const fs::path& link : links) linkTexts.push_back(fs::read_symlink(link));
      const bool notOwn = place.notOwn && row.ownPlacesOnly;
      const bool refused = place.readOnly || place.foreignLink || notOwn ||
                           (!writer->replaces && place.place != Place::LongestName &&
                            place.place != Place::BesideTemporary && place.place != Place::DefaultListNew);
      const Ownership before = ownershipOf(target);
      const std::string listBefore =
          place.accessList || place.denyingEntry ? accessListOf(target) : std::string();

      temporaries.clear();
      clearWriteError();
      EXPECT_EQ(place.asUser ? writeAsUser(*writer, in, folder, target) : writer->write(in, folder, target),
                !refused);
      // The user's child and the host note their temporaries in their own memory.
      // A refused write makes none beside the file, nor beside a link to it (a writer may
      // have made what it writes before the file: the plain movie of a compressed one in the
      // private folder, the registration's other files).
      if (!place.asUser && !row.ownProcess) {
        if (!refused) {
          EXPECT_FALSE(temporaries.empty());
        }
        std::set<fs::path> untouched = {target.parent_path(), elsewhere};
        for (const fs::path& link : links) untouched.insert(link.parent_path());
        for (const Temporary& made : temporaries) {
          EXPECT_EQ(made.mode, 0600u) << std::oct << made.mode;
          if (refused) {
            EXPECT_EQ(untouched.count(made.path.parent_path().lexically_normal()), 0u) << made.path;
          }
        }
      }
      // The message names the link another user put there, and the user. Where only the
      // writer's own places take the file, it names the place instead: the shared folder
      // and its owner, or the file another user owns (or, the superuser's, may write).
      if (notOwn && !place.asUser) {
        const WriteRefusal refusal = lastWriteRefusal();
        const uid_t ownerId = links.empty() ? place.before.uid : kListedUser;
        EXPECT_EQ(refusal.textId, ownerId == 0 ? 61721u : 61720u);
        const passwd* owner = ::getpwuid(ownerId);
        ASSERT_EQ(refusal.names.size(), 2u);
        EXPECT_EQ(fs::path(refusal.names[0]), links.empty() ? target : links.front().parent_path());
        EXPECT_EQ(refusal.names[1], owner ? owner->pw_name : std::to_string(ownerId));
      } else if (place.foreignLink && !row.ownProcess) {
        const WriteRefusal refusal = lastWriteRefusal();
        EXPECT_EQ(refusal.textId, 61703u);
        const passwd* owner = ::getpwuid(place.before.uid);
        ASSERT_EQ(refusal.names.size(), 2u);
        EXPECT_EQ(fs::path(refusal.names[0]).lexically_normal(), refusedLink.lexically_normal());
        EXPECT_EQ(refusal.names[1], owner ? owner->pw_name : std::to_string(place.before.uid));
      }

      const std::string content = textOf(file);
      if (refused) {
        EXPECT_EQ(content, old)
            << "an effect never replaces a file, and no writer one the user may not write";
      } else {
        EXPECT_NE(content.find(row.mark), std::string::npos) << content.substr(0, 64);
        EXPECT_NE(content, old);
      }
      if (mode != 0) {
        EXPECT_EQ(modeOf(file), mode) << std::oct << modeOf(file);
      }
      if (place.place == Place::Owned) {
        const Ownership expected = refused ? before : place.after;
        const Ownership now = ownershipOf(file);
        EXPECT_EQ(now.uid, expected.uid);
        EXPECT_EQ(now.gid, expected.gid);
        EXPECT_EQ(now.mode, expected.mode) << std::oct << now.mode;
        if (place.accessList || place.denyingEntry) {
          std::string list = listBefore;
          if (place.groupEntryAfter && !refused)
            list.replace(list.find("group::r--"), 10, place.groupEntryAfter);
          EXPECT_EQ(accessListOf(file), list);
        }
        if (place.accessList) {
          EXPECT_EQ(attributeOf(file), "kept");
        }
      }
      if (place.place == Place::DefaultListOld || place.place == Place::DefaultListNew) {
        // "user:4343:rw-" as the tool shows the entry; it notes what a mask leaves of it.
        const std::string entry = "user" + std::string(kDefaultEntry).substr(1);
        const std::string list = accessListOf(file);
        const size_t listed = list.find(entry);
        EXPECT_EQ(listed != std::string::npos, place.place == Place::DefaultListNew) << list;
        // A new file gives the entry what a file made with the writer's mode gives it.
        if (listed != std::string::npos) {
          const std::string line = list.substr(listed, list.find('\n', listed) - listed);
          EXPECT_EQ(line.find("#effective:---") != std::string::npos, row.privateFile) << line;
        }
      }
      if (!links.empty()) {
        for (size_t i = 0; i < links.size(); ++i) {
          std::error_code error;
          EXPECT_EQ(fs::read_symlink(links[i], error), linkTexts[i]) << "the link stays: " << links[i];
        }
        EXPECT_EQ(namesIn(elsewhere), std::set<std::string>{real.filename().string()});
      } else {
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_TRUE(namesIn(elsewhere).empty());
      }
      EXPECT_EQ(namesIn(target.parent_path()), left) << "only the file and a running writer's temporary";
      EXPECT_TRUE(temporaryFiles().empty()) << "left in the private folder: " << temporaryFiles().front();
    }
  }
}

}  // namespace file_replacement_test
