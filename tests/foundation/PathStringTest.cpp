/*
 * Checks path splitting, resolving, unique naming, file operations and the choice of a private
 * temporary subfolder against a real file system. Expected values for relative paths are built
 * from the running executable's folder, because that folder, not the working folder, is what
 * relative paths resolve against. Tests needing files take a scratch folder first and change
 * environment variables only through a scoped override. The temporary subfolder is state shared by
 * the whole process, so its fixture resets it before and after each test, and loops over several
 * environments reset it again on each pass. Cases that hand a folder to another user run only as
 * the superuser.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "foundation/util/PathList.h"
#include "foundation/util/PathString.h"
#include "foundation/util/TempSubfolder.h"
#include "support/TestSupport.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the test and puts the old value back
// (the test support's scratch folders follow TMPDIR too).
class EnvironmentOverride {
 public:
  // The old value is copied before the variable changes, as the pointer getenv returns need not
  // survive setenv. An empty optional unsets the variable, while an empty string sets it to
  // nothing; the temporary folder tests need both.
  EnvironmentOverride(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Overrides of one variable may nest: the inner one, destroyed first, puts back the outer one's
  // value. A variable that was unset before is unset again rather than left empty.
  ~EnvironmentOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers here pass string
  // literals.
  const char* name_;
  // No value means the variable was not set, which differs from set but empty.
  std::optional<std::string> old_;
};

// Follows the kernel's link to the running executable and drops the file name. The result has no
// trailing separator, so expected values append "/name".
std::string programFolder() {
  return fs::canonical("/proc/self/exe").parent_path().string();
}

// Leaves exactly one byte, replacing earlier content. CreateEmptyFile counts on that size to tell
// an untouched file (1) from an emptied one (0). The temporary stream closes at the end of the
// statement, so the byte is on disk on return.
void touch(const fs::path& file) {
  std::ofstream(file) << "x";
}

// Uses lstat, so a link is described itself and not its target. When the call fails the test is
// marked failed but goes on with a zeroed structure.
struct stat statOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

}  // namespace

// A null pointer gives an empty path in both the constructor and assign. Queries then answer with
// empty text or false, and operations that need a file fail without touching the disk. Deleting
// succeeds, since there is nothing left to remove.
TEST(PathString, AnEmptyPathIsNoPath) {
  const PathString nothing(nullptr);
  EXPECT_TRUE(nothing.empty());
  EXPECT_FALSE(nothing.exists());
  EXPECT_FALSE(nothing.isRelative());
  EXPECT_EQ(nothing.getFolder(false), "");
  EXPECT_EQ(nothing.getFolder(true), "");
  EXPECT_EQ(nothing.getFileName(false), "");
  EXPECT_EQ(nothing.getExtension(true), "");
  EXPECT_EQ(nothing.toAbsolute(), "");
  EXPECT_TRUE(nothing.deleteFile());
  EXPECT_FALSE(nothing.createEmptyFile(true));
  EXPECT_EQ(nothing.openFile("rb"), nullptr);
  // A refused open must also leave the stream in a failed state, so that a caller who looks only
  // at the stream notices.
  std::ifstream in;
  EXPECT_FALSE(nothing.openStream(in, std::ios::in));
  EXPECT_TRUE(in.fail());
  EXPECT_FALSE(nothing.shellOpen());

  PathString path("/a/b");
  path.assign(nullptr);
  EXPECT_TRUE(path.empty());
}

// The last dot of the file name starts the extension, so "archive.tar.gz" splits into
// "archive.tar" and ".gz", while the dot in "/di.r/noext" belongs to the folder and gives none.
// The root keeps its single separator in both folder forms.
TEST(PathString, SplitsFolderFileNameAndExtension) {
  struct Case {
    const char* path;
    const char* folder;
    const char* folderWithSeparator;
    const char* fileName;
    const char* withoutExtension;
    const char* extension;
  };
  const Case cases[] = {
      {"/dir/clip.swf", "/dir", "/dir/", "clip.swf", "clip", ".swf"},
      {"/clip.swf", "/", "/", "clip.swf", "clip", ".swf"},
      {"clip.swf", "", "", "clip.swf", "clip", ".swf"},
      {"/dir/archive.tar.gz", "/dir", "/dir/", "archive.tar.gz", "archive.tar", ".gz"},
      {"/di.r/noext", "/di.r", "/di.r/", "noext", "noext", ""},
      {"/dir/sub/", "/dir/sub", "/dir/sub/", "", "", ""},
      {"/", "/", "/", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const PathString path(c.path);
    EXPECT_EQ(path.getFolder(false), c.folder);
    EXPECT_EQ(path.getFolder(true), c.folderWithSeparator);
    EXPECT_EQ(path.getFileName(false), c.fileName);
    EXPECT_EQ(path.getFileName(true), c.withoutExtension);
    EXPECT_EQ(path.getExtension(true), c.extension);
    // The expected text skips the dot by moving one character on. An empty extension is handled
    // apart, because moving on would step past its terminator.
    EXPECT_EQ(path.getExtension(false), *c.extension ? c.extension + 1 : "");
  }
}

TEST(PathString, RelativePathsBelongToTheProgramFolder) {
  EXPECT_EQ(getProgramFilePath(), fs::canonical("/proc/self/exe").string());
  EXPECT_TRUE(PathString("clip.swf").isRelative());
  EXPECT_FALSE(PathString("/clip.swf").isRelative());
  EXPECT_EQ(PathString("clip.swf").toAbsolute(), programFolder() + "/clip.swf");
  // Made absolute, not normalised.
  EXPECT_EQ(PathString("../x/./y").toAbsolute(), programFolder() + "/../x/./y");
  // An absolute path comes back unchanged.
  EXPECT_EQ(PathString("/abs/clip.swf").toAbsolute(), "/abs/clip.swf");

  PathString path;
  path.assignAbsolute(PathString("a.swf"));
  EXPECT_EQ(path, programFolder() + "/a.swf");
  path.setInProgramFolder("b.swf");
  EXPECT_EQ(path, programFolder() + "/b.swf");
  // A folder given with or without a trailing separator yields one separator in the result, and a
  // relative folder is first placed in the program folder.
  path.setInFolder("c.swf", PathString("/out"));
  EXPECT_EQ(path, "/out/c.swf");
  path.setInFolder("c.swf", PathString("/out/"));
  EXPECT_EQ(path, "/out/c.swf");
  path.setInFolder("c.swf", PathString("sub"));
  EXPECT_EQ(path, programFolder() + "/sub/c.swf");
}

// The new name is resolved against the folder of the old path, and "." and ".." are worked out.
// For "/p/doc.qlp" and "../../../x" the first step up reaches the root and the other two stay
// there, giving "/x". An empty path has no folder, so it simply becomes the name, while the
// relative "doc.qlp" is made absolute first.
TEST(PathString, ReplaceFileNameResolvesTheNameBesideTheFile) {
  struct Case {
    const char* path;
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"/p/q/doc.qlp", "img.png", "/p/q/img.png"},
      {"/p/q/doc.qlp", "../img.png", "/p/img.png"},
      {"/p/q/doc.qlp", "./a/./b.png", "/p/q/a/b.png"},
      {"/p/doc.qlp", "../../../x", "/x"},
      {"", "name.swf", "name.swf"},
      {"doc.qlp", "x.swf", programFolder() + "/x.swf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " + " + c.name);
    PathString path(c.path);
    path.replaceFileName(c.name);
    EXPECT_EQ(path, c.expected);
  }
}

// Candidates are tried in order: the stem with "__", then "__0", "__1" and so on, keeping the
// extension. Touching each result occupies it, which pushes the next call one candidate further.
// The source "clip.swf" is never created, so it need not exist.
TEST(PathString, SetUniqueNamePicksTheFirstFreeCandidate) {
  const fs::path folder = test::scratchFolder();
  const PathString source((folder / "clip.swf").string());
  PathString unique;
  const std::string expected[] = {"clip__.swf", "clip__0.swf", "clip__1.swf", "clip__2.swf"};
  for (const std::string& name : expected) {
    EXPECT_TRUE(unique.setUniqueName(source));
    EXPECT_EQ(unique, (folder / name).string());
    touch(unique.str());
  }

  // Without an extension, and with a dangling link occupying a name.
  fs::create_symlink(folder / "missing", folder / "plain__");
  // The link's target is missing, so a check that followed links would call "plain__" free. The
  // name counts as taken and "plain__0" is chosen.
  EXPECT_TRUE(unique.setUniqueName(PathString((folder / "plain").string())));
  EXPECT_EQ(unique, (folder / "plain__0").string());

  // An empty source fails and also clears the result left by the previous call.
  EXPECT_FALSE(unique.setUniqueName(PathString()));
  EXPECT_TRUE(unique.empty());
}

// All 1001 candidates are occupied: the unnumbered one and 0 to 999. On failure the path still
// holds the last name tried, which belongs to an existing file, so callers must go by the return
// value.
TEST(PathString, SetUniqueNameGivesUpAfterTheLastNumber) {
  const fs::path folder = test::scratchFolder();
  touch(folder / "clip__.swf");
  for (int n = 0; n < 1000; ++n) touch(folder / ("clip__" + std::to_string(n) + ".swf"));
  PathString unique;
  EXPECT_FALSE(unique.setUniqueName(PathString((folder / "clip.swf").string())));
  EXPECT_EQ(unique, (folder / "clip__999.swf").string());
}

TEST(PathString, ResolveRelativePath) {
  // A real folder is needed because the base is looked up on disk: an existing folder is used
  // whole, while for other bases the last component is dropped as a file name.
  const fs::path existing = test::scratchFolder();
  struct Case {
    const char* path;
    std::string base;
    std::string expected;
  };
  const Case cases[] = {
      {"../img/bg.png", "/p/q/doc.qlp", "/p/img/bg.png"},
      {"..\\img\\bg.png", "/p/q/doc.qlp", "/p/img/bg.png"},
      {"a/./b.png", "/p/q/doc.qlp", "/p/q/a/b.png"},
      {"../../x", "/p/q/doc.qlp", "/x"},
      // Climbing past the root stays at the root.
      {"../../../../x", "/p/q/doc.qlp", "/x"},
      {"../..", "/p/q/doc.qlp", "/"},
      {"a/./../b.png", "/p/q/doc.qlp", "/p/q/b.png"},
      {"a//b\\\\c", "/p/q/doc.qlp", "/p/q/a/b/c"},
      {".", "/p/q/doc.qlp", "/p/q/"},
      {"x.png", "/doc.qlp", "/x.png"},
      // An existing folder is the base itself.
      {"x.png", existing.string(), (existing / "x.png").string()},
      {"x.png", existing.string() + "/", (existing / "x.png").string()},
      {"/abs/x.png", "/p/q/doc.qlp", "/abs/x.png"},
      {"", "/p/q/doc.qlp", ""},
      {"x.png", "", programFolder() + "/x.png"},
      {"x.png", "doc.qlp", programFolder() + "/x.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " against " + c.base);
    // For "../../x" against "/p/q/doc.qlp" the base folder is "/p/q", two steps up reach the root,
    // and the result is "/x". Backslashes count as separators and repeated ones collapse. A lone
    // "." keeps the trailing separator, giving "/p/q/".
    EXPECT_EQ(resolveRelativePath(PathString(c.path), PathString(c.base)), c.expected);
  }
}

// The start loses its file name, each folder not shared with the target becomes "..", and the rest
// of the target follows. From "/p/q/doc.qlp" to "/x/y.png" nothing is shared, so "/p/q" costs two
// steps: "../../x/y.png". A target at or below the starting folder begins with "./" instead.
TEST(PathString, MakeRelativeIsUndoneByResolveRelativePath) {
  const fs::path folder = test::scratchFolder();
  // The folder must exist, or "docs" would be taken for a file name and dropped from the starting
  // point.
  fs::create_directories(folder / "docs");
  struct Case {
    std::string start;
    std::string target;
    std::string relative;
  };
  const Case cases[] = {
      {"/p/q/doc.qlp", "/p/img/bg.png", "../img/bg.png"},
      {"/p/q/doc.qlp", "/p/q/img/bg.png", "./img/bg.png"},
      {"/p/q/doc.qlp", "/p/q/bg.png", "./bg.png"},
      {"/p/q/doc.qlp", "/x/y.png", "../../x/y.png"},
      {"/p/q/doc.qlp", "/p/q/../r/./z.png", "../r/z.png"},
      // An existing folder is the starting point itself.
      {(folder / "docs").string(), (folder / "img.png").string(), "../img.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " -> " + c.target);
    const PathString relative = PathString(c.start).makeRelative(PathString(c.target));
    EXPECT_EQ(relative, c.relative);
    // The round trip returns the normalised target, not its original spelling: "/p/q/../r/./z.png"
    // comes back as "/p/r/z.png".
    EXPECT_EQ(resolveRelativePath(relative, PathString(c.start)),
              fs::path(c.target).lexically_normal().string());
  }
  // An empty target gives an empty result. An empty start offers nothing to be relative to, so the
  // target is returned as it is.
  EXPECT_EQ(PathString("/p/doc.qlp").makeRelative(PathString()), "");
  EXPECT_EQ(PathString().makeRelative(PathString("/p/x.png")), "/p/x.png");
}

TEST(PathString, DeleteFileRemovesFilesAndLinksButReportsFolders) {
  const fs::path folder = test::scratchFolder();
  touch(folder / "a.bin");
  EXPECT_TRUE(PathString((folder / "a.bin").string()).deleteFile());
  EXPECT_FALSE(fs::exists(folder / "a.bin"));
  // A file that is already gone, or whose folder does not exist, counts as deleted; callers need
  // no check beforehand.
  EXPECT_TRUE(PathString((folder / "a.bin").string()).deleteFile());
  EXPECT_TRUE(PathString((folder / "no/such/file").string()).deleteFile());

  touch(folder / "target.bin");
  // Deleting works on the link itself and leaves its target in place.
  fs::create_symlink(folder / "target.bin", folder / "link.bin");
  EXPECT_TRUE(PathString((folder / "link.bin").string()).deleteFile());
  EXPECT_FALSE(fs::is_symlink(folder / "link.bin"));
  EXPECT_TRUE(fs::exists(folder / "target.bin"));

  fs::create_directory(folder / "sub");
  EXPECT_FALSE(PathString((folder / "sub").string()).deleteFile());
  // The error is read straight after the failed call it belongs to. A folder is refused even
  // though this one is empty.
  EXPECT_EQ(lastDeleteError(), EISDIR);
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
}

// The flag says whether something already there may be replaced. Without it an existing file is
// refused and keeps its content.
TEST(PathString, CreateEmptyFile) {
  const fs::path folder = test::scratchFolder();
  const PathString file((folder / "empty.bin").string());
  EXPECT_TRUE(file.createEmptyFile(false));
  EXPECT_EQ(fs::file_size(file.str()), 0u);

  touch(file.str());
  EXPECT_FALSE(file.createEmptyFile(false));
  EXPECT_EQ(fs::file_size(file.str()), 1u);
  EXPECT_TRUE(file.createEmptyFile(true));
  EXPECT_EQ(fs::file_size(file.str()), 0u);

  // Even with permission to replace, a folder is not removed to make way, and missing parent
  // folders are not created.
  EXPECT_FALSE(PathString(folder.string()).createEmptyFile(true));
  EXPECT_FALSE(PathString((folder / "no/such/file").string()).createEmptyFile(true));

  // A dangling link is replaced by the file, never followed to create its target.
  fs::create_symlink(folder / "elsewhere.bin", folder / "link.bin");
  const PathString link((folder / "link.bin").string());
  EXPECT_FALSE(link.createEmptyFile(false));
  EXPECT_TRUE(link.createEmptyFile(true));
  EXPECT_FALSE(fs::is_symlink(link.str()));
  EXPECT_FALSE(fs::exists(folder / "elsewhere.bin"));
}

TEST(PathString, OpensCFilesAndStreams) {
  const fs::path folder = test::scratchFolder();
  const PathString file((folder / "data.txt").string());
  std::FILE* out = file.openFile("wb");
  // Fatal, because the writes below would use a null file pointer.
  ASSERT_NE(out, nullptr);
  std::fputs("hello", out);
  // Closing flushes the text; the stream opened below could otherwise read an empty file.
  std::fclose(out);
  EXPECT_TRUE(file.exists());

  std::ifstream in;
  ASSERT_TRUE(file.openStream(in, std::ios::in | std::ios::binary));
  std::string text;
  in >> text;
  EXPECT_EQ(text, "hello");

  std::ifstream missing;
  EXPECT_FALSE(PathString((folder / "missing.txt").string()).openStream(missing, std::ios::in));
  EXPECT_TRUE(missing.fail());
  EXPECT_EQ(PathString((folder / "missing.txt").string()).openFile("rb"), nullptr);
}

// Names are compared without regard to case and in descending order, and the folders do not
// decide. The two spellings of "banana.txt" compare equal and come out in the order they were
// added.
TEST(PathList, StoresAbsolutePathsAndSortsByFileNameDescending) {
  PathList list;
  list.add(PathString("/a/apple.txt"));
  list.add(PathString("/b/Banana.txt"));
  list.add(PathString("cherry.txt"));
  list.add(PathString("/d/banana.txt"));
  // The literal is split after the escape because "c" is a hexadecimal digit and would otherwise
  // be read as part of it.
  list.add(
      PathString("/e/\xC9"
                 "clair.txt"));  // capital E acute sorts with the small one, after ASCII
  list.add(
      PathString("/f/\xE9"
                 "clair.doc"));
  EXPECT_EQ(list[2], programFolder() + "/cherry.txt");

  // With the capital folded to the small letter, both accented names share a stem and the
  // extensions decide: ".txt" comes before ".doc" in descending order. Compared as raw bytes, 0xE9
  // would outrank 0xC9 and the two would change places.
  list.sortByFileName();
  const std::string expected[] = {
      "/e/\xC9"
      "clair.txt",
      "/f/\xE9"
      "clair.doc",
      programFolder() + "/cherry.txt",
      "/b/Banana.txt",
      "/d/banana.txt",
      "/a/apple.txt"};
  ASSERT_EQ(list.size(), std::size(expected));
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], expected[i]) << i;

  list.clear();
  EXPECT_TRUE(list.empty());
}

// An empty TMPDIR is treated like an unset one, and both fall back to "/tmp/". A separator is
// added only where it is missing.
TEST(PathFolders, TemporaryFolderEndsWithASeparator) {
  struct Case {
    std::optional<std::string> tmpdir;
    const char* expected;
  };
  const Case cases[] = {
      {"/scratch/t", "/scratch/t/"}, {"/scratch/t/", "/scratch/t/"}, {"", "/tmp/"}, {std::nullopt, "/tmp/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpdir.value_or("(unset)"));
    EnvironmentOverride tmpdir("TMPDIR", c.tmpdir);
    EXPECT_EQ(getTempFolder(), c.expected);
    PathString path;
    // With false the file is placed directly in the temporary folder and no subfolder is set up,
    // so "/scratch/t" need not exist.
    EXPECT_TRUE(path.setTempFilePath("x.bin", false));
    EXPECT_EQ(path, std::string(c.expected) + "x.bin");
  }

  std::string text;
  // Appends "/" here, whatever the name says. Empty text stays empty, since a separator alone
  // would turn no path into the root, and a second call adds nothing.
  addTrailingBackslash(text);
  EXPECT_EQ(text, "");
  text = "/a";
  addTrailingBackslash(text);
  EXPECT_EQ(text, "/a/");
  addTrailingBackslash(text);
  EXPECT_EQ(text, "/a/");
}

// Each test sets up the temporary subfolder in its own scratch folder.
class TempSubfolderTest : public ::testing::Test {
 protected:
  // The order matters: the scratch folder is taken before TMPDIR is pointed at it. The runtime
  // folder variable is unset so that the temporary folder is the base unless a test says
  // otherwise. The reset comes last and drops any choice an earlier test left in the process.
  void SetUp() override {
    scratch_ = fs::canonical(test::scratchFolder());
    tmpdir_.emplace("TMPDIR", scratch_.string());
    runtime_.emplace("XDG_RUNTIME_DIR", std::nullopt);
    resetTempSubfolder();
  }
  // Runs while the two overrides are still in force, as the fixture's members are destroyed only
  // afterwards.
  void TearDown() override { resetTempSubfolder(); }

  // The name used when nothing stands in the way. The user's number keeps users apart in a
  // temporary folder they share.
  fs::path predictable() const { return scratch_ / ("_quillora-" + std::to_string(geteuid())); }

  // The folder in use must be private: a real directory of ours with mode 0700.
  static void expectPrivate(const PathString& folder) {
    // As links are not followed, a link to a private folder fails the directory check too.
    const struct stat info = statOf(folder.str());
    EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
    EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    EXPECT_EQ(info.st_uid, geteuid()) << folder;
  }

  // When the predictable name is unusable a folder of this run alone is made beside it,
  // "_quillora-<pid>-XXXXXX".
  void expectFreshFolder() const {
    const PathString folder = tempSubfolder();
    // The process number names the run that owns the folder; later set-ups use it to find folders
    // of runs that have ended. The six characters after it differ from folder to folder, so only
    // their count is checked.
    const std::string stem = "_quillora-" + std::to_string(getpid()) + "-";
    EXPECT_EQ(folder.getFolder(false), scratch_.string());
    EXPECT_TRUE(folder.getFileName(false).starts_with(stem)) << folder;
    EXPECT_EQ(folder.getFileName(false).size(), stem.size() + 6) << folder;
    expectPrivate(folder);
  }

  fs::path scratch_;
  // Optional so that they can be built in SetUp, once the scratch folder is known.
  std::optional<EnvironmentOverride> tmpdir_;
  std::optional<EnvironmentOverride> runtime_;
};

TEST_F(TempSubfolderTest, IsAPrivatePerUserFolderInTheTemporaryFolder) {
  ASSERT_TRUE(createTempSubfolder("_quillora"));
  EXPECT_EQ(tempSubfolder(), predictable().string());
  expectPrivate(tempSubfolder());

  PathString file;
  EXPECT_TRUE(file.setTempFilePath("preview.swf", true));
  EXPECT_EQ(file, (predictable() / "preview.swf").string());

  // Existing already: true, same folder, nothing else made.
  ASSERT_TRUE(createTempSubfolder("_quillora"));
  EXPECT_EQ(tempSubfolder(), predictable().string());
  // Counts everything in the scratch folder, so a second set-up that left an extra folder behind
  // would show.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch_), fs::directory_iterator()), 1);
}

TEST_F(TempSubfolderTest, PrefersTheUserRuntimeFolder) {
  const fs::path runtime = scratch_ / "run";
  fs::create_directory(runtime);
  chmod(runtime.c_str(), 0700);
  EnvironmentOverride variable("XDG_RUNTIME_DIR", runtime.string());
  ASSERT_TRUE(createTempSubfolder("_quillora"));
  // The name carries no user number here, unlike the one in the shared temporary folder: a runtime
  // folder already belongs to one user.
  EXPECT_EQ(tempSubfolder(), (runtime / "_quillora").string());
  expectPrivate(tempSubfolder());
}

TEST_F(TempSubfolderTest, IgnoresARuntimeFolderThatIsNotOurDirectory) {
  touch(scratch_ / "file");
  std::vector<std::string> unusable = {(scratch_ / "missing").string(), (scratch_ / "file").string(),
                                       "relative/run"};
  // Only the superuser can give a folder away, so other users run the remaining three cases.
  if (geteuid() == 0) {
    const fs::path foreign = scratch_ / "foreign";
    fs::create_directory(foreign);
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    unusable.push_back(foreign.string());
  }
  for (const std::string& runtime : unusable) {
    SCOPED_TRACE(runtime);
    EnvironmentOverride variable("XDG_RUNTIME_DIR", runtime);
    // Forgets the folder chosen on the previous pass, so that the changed variable is looked at
    // afresh.
    resetTempSubfolder();
    ASSERT_TRUE(createTempSubfolder("_quillora"));
    EXPECT_EQ(tempSubfolder(), predictable().string());
    // Only another user's folder is said to be passed over: the others are no folder at all.
    const std::vector<FolderPassedOver>& passedOver = tempBasesPassedOver();
    if (runtime.ends_with("foreign")) {
      ASSERT_EQ(passedOver.size(), 1u);
      EXPECT_EQ(passedOver[0].folder, runtime);
      // The same text number that OwnPlaceTest names kOwner: the place belongs to another user.
      // Its first name is the place itself.
      EXPECT_EQ(passedOver[0].why.textId, 61720u);
      EXPECT_EQ(passedOver[0].why.names.front(), runtime);
    } else {
      EXPECT_TRUE(passedOver.empty());
    }
  }
}

TEST_F(TempSubfolderTest, NarrowsOurOwnFolderWithWiderAccess) {
  fs::create_directory(predictable());
  // Set explicitly, because the mode of a newly made folder depends on the process's umask. A
  // folder of our own is kept and narrowed to 0700, not replaced by a fresh one.
  chmod(predictable().c_str(), 0777);
  ASSERT_TRUE(createTempSubfolder("_quillora"));
  EXPECT_EQ(tempSubfolder(), predictable().string());
  expectPrivate(tempSubfolder());
}

TEST_F(TempSubfolderTest, DoesNotUseAPlantedLink) {
  const fs::path planted = scratch_ / "planted";
  fs::create_directory(planted);
  chmod(planted.c_str(), 0777);
  fs::create_directory_symlink(planted, predictable());

  ASSERT_TRUE(createTempSubfolder("_quillora"));
  expectFreshFolder();
  EXPECT_EQ(statOf(planted).st_mode & 07777, 0777u);  // the link's target is left alone

  PathString file;
  ASSERT_TRUE(file.setTempFilePath("b0.swf", true));
  // Later file paths must follow the fresh folder; building them from the predictable name would
  // write through the link.
  EXPECT_EQ(file.getFolder(false), tempSubfolder());
}

TEST_F(TempSubfolderTest, DoesNotUseAPlantedFile) {
  touch(predictable());
  ASSERT_TRUE(createTempSubfolder("_quillora"));
  expectFreshFolder();
}

// Another user took the name first in a temporary folder every user may write: each run has
// one folder of its own, gone at its end; a run that was killed leaves its folder to the
// next set-up, which removes only such folders of ended runs of the person's own.
TEST_F(TempSubfolderTest, DoesNotUseAFolderOwnedBySomeoneElse) {
  if (geteuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
  constexpr uid_t kOther = 65534;
  // Open to every user but with the sticky bit, like "/tmp". Such a folder is accepted as a base,
  // so none is reported as passed over below.
  chmod(scratch_.c_str(), 01777);
  fs::create_directory(predictable());
  chmod(predictable().c_str(), 0777);
  ASSERT_EQ(chown(predictable().c_str(), kOther, kOther), 0);
  // Built from a process that has ended, which makes the folder a candidate for removal. The
  // parent's number, used for "running", belongs to a live process and protects that folder.
  const std::string ended = "_quillora-" + std::to_string(test::endedProcessId()) + "-";
  const fs::path killed = scratch_ / (ended + "Ab12Cd");
  const fs::path running = scratch_ / ("_quillora-" + std::to_string(getppid()) + "-Ab12Cd");
  const fs::path theirs = scratch_ / (ended + "Ef34Gh");
  const fs::path link = scratch_ / (ended + "Ij56Kl");
  // Dropping the ten characters of "_quillora-" leaves the number and dash, giving
  // "_quillora-x-<pid>-Mn78Op". It shares the prefix, but no process number follows directly, so
  // it must be kept.
  const fs::path otherProgram = scratch_ / ("_quillora-x-" + ended.substr(10) + "Mn78Op");
  for (const fs::path& folder : {killed, running, theirs, otherProgram}) fs::create_directory(folder);
  // Makes the folder non-empty, so the clean-up has to remove its contents as well.
  touch(killed / "preview.swf");
  ASSERT_EQ(chown(theirs.c_str(), kOther, kOther), 0);
  fs::create_directory_symlink(running, link);

  ASSERT_TRUE(createTempSubfolder("_quillora"));
  expectFreshFolder();
  const PathString folder = tempSubfolder();
  EXPECT_TRUE(tempBasesPassedOver().empty());
  // Set up again, as each part of the program asks for it: the same folder.
  ASSERT_TRUE(createTempSubfolder("_quillora"));
  EXPECT_EQ(tempSubfolder(), folder);
  EXPECT_FALSE(fs::exists(killed));
  for (const fs::path& kept : {running, theirs, link, otherProgram, predictable()})
    EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
  const struct stat foreign = statOf(predictable());
  EXPECT_EQ(foreign.st_mode & 07777, 0777u);
  EXPECT_EQ(foreign.st_uid, kOther);

  removeTempSubfolderOfThisRun();
  EXPECT_FALSE(fs::exists(folder.str()));
  // The five left are the entries checked above as kept; this run's own folder and the killed
  // run's are gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch_), fs::directory_iterator()), 5);
}

// A temporary folder another user has a hand in, with no runtime folder: the files go to
// the system's temporary folder instead, and nothing is made in theirs.
TEST_F(TempSubfolderTest, PassesOverATemporaryFolderOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
  constexpr uid_t kOther = 65534;
  const fs::path theirs = scratch_ / "theirs";
  fs::create_directory(theirs);
  chmod(theirs.c_str(), 0777);
  ASSERT_EQ(chown(theirs.c_str(), kOther, kOther), 0);
  const fs::path link = scratch_ / "link";
  fs::create_directory_symlink(theirs, link);
  // Changes the owner of the link itself. In the second pass the link is therefore the place
  // reported, not the folder behind it.
  ASSERT_EQ(lchown(link.c_str(), kOther, kOther), 0);
  // A name of this test's own in the system's folder, which other runs share.
  const std::string name = "_quillora-test-" + std::to_string(getpid());
  const fs::path system = "/tmp/" + name + "-" + std::to_string(geteuid());
  for (const fs::path& temporary : {theirs, link}) {
    SCOPED_TRACE(temporary);
    EnvironmentOverride tmpdir("TMPDIR", temporary.string());
    resetTempSubfolder();
    ASSERT_TRUE(createTempSubfolder(name.c_str()));
    EXPECT_EQ(tempSubfolder(), system.string());
    expectPrivate(tempSubfolder());
    const std::vector<FolderPassedOver>& passedOver = tempBasesPassedOver();
    ASSERT_EQ(passedOver.size(), 1u);
    EXPECT_EQ(passedOver[0].folder, temporary.string());
    EXPECT_EQ(passedOver[0].why.textId, 61720u);
    EXPECT_EQ(passedOver[0].why.names.front(), temporary.string());
    EXPECT_TRUE(fs::is_empty(theirs));
    // Removes what this pass made in the shared "/tmp", so the next pass has to create it again.
    fs::remove(system);
  }
}

TEST_F(TempSubfolderTest, TempFilePathSetsTheFolderUpOnDemandAndAgainWhenRemoved) {
  PathString file;
  ASSERT_TRUE(file.setTempFilePath("_xxswfxx__.bin", true));
  EXPECT_EQ(file, (predictable() / "_xxswfxx__.bin").string());
  expectPrivate(tempSubfolder());

  // The folder disappears without the program being told, so the remembered path alone is not
  // enough: the next request must notice and make it anew.
  fs::remove(predictable());
  ASSERT_TRUE(file.setTempFilePath("_r00p_wqlp.dat", true));
  EXPECT_EQ(file, (predictable() / "_r00p_wqlp.dat").string());
  expectPrivate(tempSubfolder());
}

// A temporary folder that takes no folder (missing, a file) or is no full path (which
// would name another folder from each folder a program starts in) is passed over for the
// system's, with the reason; nothing is made relative to the working folder.
TEST_F(TempSubfolderTest, PassesOverATemporaryFolderThatCannotBeUsed) {
  touch(scratch_ / "file");
  // The folder exists, so a relative TMPDIR would work if it were accepted. That it is still empty
  // at the end shows that it was refused and not merely unusable.
  fs::create_directory(scratch_ / "relative");
  // Puts the working folder back even when a fatal assertion leaves the test early. The member's
  // initialiser records it, so the object must be made before the change below.
  struct WorkingFolder {
    fs::path before = fs::current_path();
    ~WorkingFolder() { fs::current_path(before); }
  } working;
  fs::current_path(scratch_);
  const std::string name = "_quillora-test-" + std::to_string(getpid());
  const fs::path system = "/tmp/" + name + "-" + std::to_string(geteuid());
  const struct {
    std::string tmpdir;
    uint32_t textId;
    std::vector<std::string> names;
  } cases[] = {
      {(scratch_ / "no/such").string(),
       61762,
       {(scratch_ / "no/such").string(), "No such file or directory"}},
      {(scratch_ / "file").string(), 61762, {(scratch_ / "file").string(), "Not a directory"}},
      {"relative", 61763, {"relative"}},
      {"relative/", 61763, {"relative"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tmpdir);
    EnvironmentOverride tmpdir("TMPDIR", c.tmpdir);
    resetTempSubfolder();
    ASSERT_TRUE(createTempSubfolder(name.c_str()));
    EXPECT_EQ(tempSubfolder(), system.string());
    const std::vector<FolderPassedOver>& passedOver = tempBasesPassedOver();
    ASSERT_EQ(passedOver.size(), 1u);
    // Compared with the reported name rather than the variable's value, since "relative/" is
    // reported without its trailing separator.
    EXPECT_EQ(passedOver[0].folder, c.names.front());
    EXPECT_EQ(passedOver[0].why.textId, c.textId);
    EXPECT_EQ(passedOver[0].why.names, c.names);
    // Being passed over is not a failure: the system's folder took the subfolder, so no failure
    // text is kept.
    EXPECT_EQ(tempSubfolderFailure().textId, 0u);
    fs::remove(system);
  }
  EXPECT_TRUE(fs::is_empty(scratch_ / "relative"));
}

// Where no temporary folder takes the subfolder (a name no folder can take), there is
// none, and the reason is kept for the message that needs one.
TEST_F(TempSubfolderTest, FailsWithoutAUsableTemporaryFolder) {
  EnvironmentOverride tmpdir("TMPDIR", (scratch_ / "no/such/folder").string());
  // The slashes call for parent folders that do not exist, so the attempt in "/tmp" fails as well.
  // The reason kept is the one for "/tmp", the last base tried.
  EXPECT_FALSE(createTempSubfolder("no/such/name"));
  EXPECT_EQ(tempSubfolder(), "");
  EXPECT_EQ(tempSubfolderFailure().textId, 61762u);
  EXPECT_EQ(tempSubfolderFailure().names, (std::vector<std::string>{"/tmp", "No such file or directory"}));
  // Starts with a value to show that a failure empties the path, leaving no stale name to be
  // written to.
  PathString file("/previous");
  EXPECT_FALSE(file.setTempFilePath("preview.swf", true));
  EXPECT_EQ(file, "");
}

TEST(PathString, ShellOpenPassesThePathAsOneArgumentWithoutAShell) {
  const fs::path folder = fs::canonical(test::scratchFolder());
  const fs::path bin = folder / "bin";
  fs::create_directory(bin);
  const fs::path log = folder / "opened.txt";
  {
    // The inner block closes the script before it is run. It records the argument count and the
    // first argument in a ".part" file and then renames it, so the wait below cannot see a
    // half-written record. The full path to mv is needed because PATH will hold only the stub's
    // folder.
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << log.string() << ".part\"\n/bin/mv \""
           << log.string() << ".part\" \"" << log.string() << "\"\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);

  const std::string name = "a b;touch pwned;$(touch pwned2)`touch pwned3`.swf";
  EnvironmentOverride path("PATH", bin.string());
  ASSERT_TRUE(PathString((folder / name).string()).shellOpen());
  // The opener runs on its own; wait for its record rather than for a fixed time.
  test::waitUntil([&] { return fs::exists(log); });
  std::ifstream in(log);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  // A count of one shows that the spaces did not split the path, and the exact text shows that no
  // shell expanded or cut it.
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, (folder / name).string());
  for (const char* planted : {"pwned", "pwned2", "pwned3"}) {
    EXPECT_FALSE(fs::exists(folder / planted));
    EXPECT_FALSE(fs::exists(fs::current_path() / planted));
  }

  // With no opener to be found on PATH, the call itself reports the failure.
  EnvironmentOverride noOpener("PATH", (folder / "empty").string());
  EXPECT_FALSE(PathString((folder / "x.swf").string()).shellOpen());
}
