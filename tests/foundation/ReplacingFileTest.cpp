// The one way a file takes its target's place: beside the file a link names, under a short
// name of its own, with the old file's mode, and never leaving anything behind.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "foundation/util/ReplacingFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

using namespace quillora;

// The test programs compile their files in batches: helpers here keep to this namespace.
namespace replacing_file_test {

namespace fs = std::filesystem;

namespace {

std::string textOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

mode_t modeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool replaceWith(const fs::path& target, const std::string& text, bool replace = true) {
  ReplacingFile file;
  return file.open(target.string(), replace) && file.write(text.data(), text.size()) && file.commit();
}

// Sets the umask for the scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

}  // namespace

TEST(ReplacingFile, TemporaryNames) {
  const std::string id = std::to_string(getpid());
  const struct {
    std::string name;
    pid_t owner;  // 0: not a temporary's name
  } cases[] = {
      {".quillora-4711-Ab12Cd.tmp", 4711},
      {".quillora-2147483647-zzzzzz.tmp", 2147483647},
      {".quillora-" + id + "-000000.tmp", getpid()},
      {"quillora-4711-Ab12Cd.tmp", 0},
      {".quillora-4711-Ab12Cd.tmp~", 0},
      {".quillora-4711-Ab12Cd.tmp.swf", 0},
      {".quillora-4711-Ab12C.tmp", 0},
      {".quillora-4711-Ab12Cde.tmp", 0},
      {".quillora-4711-Ab_2Cd.tmp", 0},
      {".quillora-04711-Ab12Cd.tmp", 0},
      {".quillora--Ab12Cd.tmp", 0},
      {".quillora-47a1-Ab12Cd.tmp", 0},
      {".quillora-2147483648-Ab12Cd.tmp", 0},
      {".quillora-0-Ab12Cd.tmp", 0},
      {"notes.quillora-4711-Ab12Cd.tmp", 0},
  };
  for (const auto& c : cases) {
    pid_t owner = -1;
    EXPECT_EQ(ReplacingFile::isTemporaryName(c.name, owner), c.owner != 0) << c.name;
    EXPECT_EQ(owner, c.owner) << c.name;
  }
}

// Until the commit the target is as it was and the only new entry is the temporary, of
// this process, short whatever the target's name and readable by its writer only; after it
// the target has the content and nothing else is there. An abandoned file (or one never committed) leaves
// nothing.
TEST(ReplacingFile, ReplacesOnlyOnCommitAndLeavesNothing) {
  const fs::path folder = test::scratchFolder();
  const std::string longName = std::string(251, 'n') + ".fla";  // the longest a name may be
  for (const std::string& name : {std::string("movie.swf"), longName}) {
    SCOPED_TRACE(name.size());
    const fs::path target = folder / name;
    writeText(target, "old");
    {
      ReplacingFile file;
      ASSERT_TRUE(file.open(target.string(), true));
      ASSERT_TRUE(file.write("new", 3));
      EXPECT_EQ(textOf(target), "old");
      const fs::path temporary = file.temporary();
      EXPECT_EQ(temporary.parent_path(), folder);
      EXPECT_EQ(modeOf(temporary), 0600u) << "the writer's alone until complete";
      pid_t owner = 0;
      EXPECT_TRUE(ReplacingFile::isTemporaryName(temporary.filename().string(), owner)) << temporary;
      EXPECT_EQ(owner, getpid());
      EXPECT_EQ(namesIn(folder), (std::set<std::string>{name, temporary.filename().string()}));
      ASSERT_TRUE(file.commit()) << std::strerror(file.error());
      EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(textOf(target), "new");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{name});

    {
      ReplacingFile file;
      ASSERT_TRUE(file.open(target.string(), true));
      ASSERT_TRUE(file.write("abandoned", 9));
      file.abandon();
      EXPECT_FALSE(file.commit());
      EXPECT_EQ(file.error(), EBADF);
    }
    {
      ReplacingFile file;
      ASSERT_TRUE(file.open(target.string(), true));
      ASSERT_TRUE(file.write("dropped", 7));
    }
    EXPECT_EQ(textOf(target), "new");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{name});
    fs::remove(target);
  }
}

// The check before the rename is asked once the temporary is complete, with the file a
// link names: a no leaves the target as it was and nothing beside it, a yes replaces it.
TEST(ReplacingFile, ReplacesOnlyWhenTheCheckBeforeTheRenameAllows) {
  const fs::path folder = test::scratchFolder();
  const fs::path target = folder / "project.qlp", link = folder / "link.qlp";
  fs::create_symlink(target.filename(), link);
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    writeText(target, "theirs");
    std::vector<std::string> asked;
    ReplacingFile file;
    file.checkBeforeReplace([&](const std::string& checked) {
      asked.push_back(checked);
      EXPECT_EQ(textOf(file.temporary()), "ours") << "asked before the content was complete";
      return allowed;
    });
    ASSERT_TRUE(file.open(link.string(), true));
    ASSERT_TRUE(file.write("ours", 4));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(file.commit(), allowed);
    EXPECT_EQ(asked, std::vector<std::string>{target.string()});
    EXPECT_EQ(file.error(), allowed ? 0 : ECANCELED);
    EXPECT_EQ(textOf(target), allowed ? "ours" : "theirs");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"project.qlp", "link.qlp"}));
  }
}

// A replaced file keeps its permission bits (not the set-id ones) whatever the umask; a new
// one gets the mode asked for less the umask.
TEST(ReplacingFile, KeepsTheModeOfTheFileItReplaces) {
  const fs::path folder = test::scratchFolder();
  const struct {
    mode_t existing;  // 0: no file yet
    mode_t newMode;
    mode_t umask;
    mode_t expected;
  } cases[] = {
      {0600, 0666, 022, 0600},  {0644, 0666, 077, 0644}, {0755, 0666, 022, 0755}, {0440, 0666, 022, 0440},
      {04755, 0666, 022, 0755}, {0, 0666, 022, 0644},    {0, 0666, 027, 0640},    {0, 0600, 022, 0600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.existing << " " << c.newMode << " " << c.umask);
    // A file its owner may not write is replaced by the superuser only.
    if (c.existing != 0 && (c.existing & 0200) == 0 && ::geteuid() != 0) continue;
    const fs::path target = folder / "file";
    fs::remove(target);
    if (c.existing != 0) {
      writeText(target, "old");
      ASSERT_EQ(::chmod(target.c_str(), c.existing), 0);
    }
    {
      const Umask mask(c.umask);
      ReplacingFile file;
      ASSERT_TRUE(file.open(target.string(), true, c.newMode));
      ASSERT_TRUE(file.write("new", 3) && file.commit());
    }
    EXPECT_EQ(modeOf(target), c.expected);
    EXPECT_EQ(textOf(target), "new");
  }

  // The group stays when the user may give the file that group: one of the user's other
  // groups, or any for the superuser.
  std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(
      static_cast<size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  if (::geteuid() == 0) groups.push_back(4242);
  const auto other =
      std::find_if(groups.begin(), groups.end(), [](gid_t group) { return group != getegid(); });
  if (other == groups.end()) return;  // a user of one group cannot tell
  const fs::path target = folder / "grouped";
  writeText(target, "old");
  ASSERT_EQ(::chown(target.c_str(), static_cast<uid_t>(-1), *other), 0);
  ASSERT_TRUE(replaceWith(target, "new"));
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_gid, *other);
}

// Links stay links: through a chain of them (relative ones read from their own folder)
// the file at the end is replaced, its temporary made in its own folder. A dangling link
// makes the file it names; a loop is refused.
TEST(ReplacingFile, FollowsLinksToTheFileTheyName) {
  const fs::path root = test::scratchFolder();
  fs::create_directories(root / "a");
  fs::create_directories(root / "b");
  fs::create_directories(root / "c");
  writeText(root / "c/real.txt", "old");
  fs::create_symlink("../b/middle", root / "a/first");
  fs::create_symlink(root / "c/real.txt", root / "b/middle");

  ReplacingFile file;
  ASSERT_TRUE(file.open((root / "a/first").string(), true));
  EXPECT_EQ(fs::path(file.temporary()).parent_path(), root / "c");
  EXPECT_EQ(fs::path(file.target()), root / "c/real.txt");
  ASSERT_TRUE(file.write("new", 3) && file.commit());
  EXPECT_TRUE(fs::is_symlink(root / "a/first"));
  EXPECT_TRUE(fs::is_symlink(root / "b/middle"));
  EXPECT_EQ(textOf(root / "c/real.txt"), "new");
  EXPECT_EQ(namesIn(root / "a"), std::set<std::string>{"first"});
  EXPECT_EQ(namesIn(root / "c"), std::set<std::string>{"real.txt"});

  fs::create_symlink("made.txt", root / "b/dangling");
  ASSERT_TRUE(replaceWith(root / "b/dangling", "made"));
  EXPECT_TRUE(fs::is_symlink(root / "b/dangling"));
  EXPECT_EQ(textOf(root / "b/made.txt"), "made");

  fs::create_symlink("loop2", root / "b/loop1");
  fs::create_symlink("loop1", root / "b/loop2");
  ReplacingFile loop;
  EXPECT_FALSE(loop.open((root / "b/loop1").string(), true));
  EXPECT_EQ(loop.error(), ELOOP);
  EXPECT_EQ(namesIn(root / "b"), (std::set<std::string>{"dangling", "loop1", "loop2", "made.txt", "middle"}));
}

// What cannot be replaced fails with the reason a message gives, and leaves nothing; a
// write that fails midway keeps the old file.
TEST(ReplacingFile, FailuresKeepTheTargetAndLeaveNothing) {
  const fs::path folder = test::scratchFolder();
  fs::create_directory(folder / "sub");
  writeText(folder / "plain", "old");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const std::set<std::string> before = namesIn(folder);
  const struct {
    fs::path target;
    bool replace;
    int error;
  } cases[] = {
      {folder / "sub", true, EISDIR},         {folder / "pipe", true, ENXIO},
      {folder / "plain", false, EEXIST},      {folder / "missing/file", true, ENOENT},
      {folder / "plain/file", true, ENOTDIR}, {"", true, ENOENT},
  };
  for (const auto& c : cases) {
    ReplacingFile file;
    EXPECT_FALSE(file.open(c.target.string(), c.replace)) << c.target;
    EXPECT_EQ(file.error(), c.error) << c.target << ": " << std::strerror(file.error());
  }

  // A file the user may not write, though the folder would take a new one: the
  // superuser's file (looked at by a user without rights of its own), or the user's own
  // read-only one.
  {
    writeText(folder / "kept", "old");
    ASSERT_EQ(::chmod((folder / "kept").c_str(), ::geteuid() == 0 ? 0644 : 0444), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const auto openError = [&] {
      ReplacingFile file;
      return file.open((folder / "kept").string(), true) ? 0 : file.error();
    };
    int error = 0;
    if (::geteuid() == 0) {
      const pid_t child = ::fork();
      if (child == 0) ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? openError() : 255);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      error = WEXITSTATUS(status);
    } else {
      error = openError();
    }
    EXPECT_EQ(error, EACCES) << std::strerror(error);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(textOf(folder / "kept"), "old");
    fs::remove(folder / "kept");
  }
  // Nor one that is immutable or append-only, whoever writes: it is refused before a
  // temporary is written, not when the rename finds it.
  for (const char* attribute : {"i", "a"}) {
    writeText(folder / "kept", "old");
    const std::string quoted = test::shellQuoted((folder / "kept").string());
    if (test::runTool(std::string("chattr +") + attribute + " " + quoted + " 2>&1").exitCode != 0) {
      std::cout << "[ skipped  ] chattr +" << attribute
                << " needs the superuser and a file system that keeps it\n";
    } else {
      ReplacingFile file;
      EXPECT_FALSE(file.open((folder / "kept").string(), true)) << attribute;
      EXPECT_EQ(file.error(), EPERM) << attribute;
      test::runTool(std::string("chattr -") + attribute + " " + quoted);
    }
    EXPECT_EQ(textOf(folder / "kept"), "old");
    fs::remove(folder / "kept");
  }

  {
    // Big enough to pass the C stream's buffer on the way.
    const std::string big(64 * 1024, 'x');
    ReplacingFile file;
    ASSERT_TRUE(file.open((folder / "plain").string(), true));
    {
      test::FileSizeLimit limit(1000);
      EXPECT_FALSE(file.write(big.data(), big.size()) && file.commit());
    }
    EXPECT_EQ(file.error(), EFBIG);
    file.abandon();
  }

  // A name taken while the file is written is not replaced without being asked.
  {
    ReplacingFile file;
    ASSERT_TRUE(file.open((folder / "late").string(), false));
    ASSERT_TRUE(file.write("ours", 4));
    writeText(folder / "late", "theirs");
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.error(), EEXIST);
    EXPECT_EQ(textOf(folder / "late"), "theirs");
    fs::remove(folder / "late");
  }
  EXPECT_EQ(textOf(folder / "plain"), "old");
  EXPECT_EQ(namesIn(folder), before);
}

// Only the plain files of ended writers go: never one of a running process, one still
// locked by its writer, a link (or what it names), a folder, or any other name.
TEST(ReplacingFile, RemovesOnlyTheTemporariesOfEndedWriters) {
  const fs::path root = test::scratchFolder();
  const fs::path folder = root / "folder";
  fs::create_directory(folder);
  const fs::path outside = root / "outside.txt";
  writeText(outside, "kept");
  const std::string ended = std::to_string(test::endedProcessId());
  const std::string running = std::to_string(getppid());
  const std::string self = std::to_string(getpid());

  enum class Kind { File, Locked, Folder, Link };
  const struct {
    std::string name;
    Kind kind;
    bool removed;
  } cases[] = {
      {".quillora-" + ended + "-Ab12Cd.tmp", Kind::File, true},
      {".quillora-" + running + "-Ab12Cd.tmp", Kind::File, false},
      {".quillora-" + self + "-Ab12Cd.tmp", Kind::File, false},
      // A writer elsewhere (a folder shared with another machine) holds its lock.
      {".quillora-" + ended + "-Locked.tmp", Kind::Locked, false},
      {".quillora-" + ended + "-Folder.tmp", Kind::Folder, false},
      {".quillora-" + ended + "-Linked.tmp", Kind::Link, false},
      {".quillora-" + ended + "-Ab12Cd.tmp.swf", Kind::File, false},
      {"." + ended + "-Ab12Cd.tmp", Kind::File, false},
      {"movie.swf", Kind::File, false},
  };
  std::vector<int> locks;
  for (const auto& c : cases) {
    const fs::path entry = folder / c.name;
    switch (c.kind) {
      case Kind::File:
        writeText(entry, "left");
        break;
      case Kind::Locked: {
        writeText(entry, "left");
        const int fd = ::open(entry.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        locks.push_back(fd);
        break;
      }
      case Kind::Folder:
        fs::create_directory(entry);
        break;
      case Kind::Link:
        fs::create_symlink(outside, entry);
        break;
    }
  }
  // Writing a file there sweeps the folder first.
  ASSERT_TRUE(replaceWith(folder / "movie.swf", "new"));
  for (const auto& c : cases) {
    EXPECT_EQ(!fs::exists(fs::symlink_status(folder / c.name)), c.removed) << c.name;
  }
  EXPECT_EQ(textOf(outside), "kept");
  for (const int fd : locks) ::close(fd);
  EXPECT_EQ(ReplacingFile::removeEndedWritersTemporaries(folder.string()), 1) << "once unlocked it goes";
}

}  // namespace replacing_file_test
