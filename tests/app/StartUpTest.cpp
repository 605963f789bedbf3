// The program's start-up on a machine as a user's can be: a file-size limit, temporaries
// of programs that were killed, a home every user may write. Each start runs in a process
// of its own, since start-up sets what holds for the whole process (the file-size signal,
// the private temporary folder, the preferences).
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/msgdlg.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/LibraryFolders.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/ReplacingFile.h"
#include "foundation/util/ResourceData.h"
#include "foundation/util/WxText.h"
#include "resources/StoredMovies.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using namespace quillora;

namespace {

// Fresh settings, data and runtime folders for the start, in the process's scratch folder.
fs::path freshHome() {
  const fs::path root = test::scratchFolder();
  fs::create_directories(root / "run");
  fs::permissions(root / "run", fs::perms::owner_all);
  for (const auto& [name, folder] :
       {std::pair{"HOME", root}, std::pair{"XDG_CONFIG_HOME", root / "config"},
        std::pair{"XDG_DATA_HOME", root / "data"}, std::pair{"XDG_RUNTIME_DIR", root / "run"}}) {
    ::setenv(name, folder.c_str(), 1);
  }
  return root;
}

std::string textOf(const fs::path& file) {
  const std::vector<uint8_t> bytes = test::readFileBytes(file);
  return {bytes.begin(), bytes.end()};
}

// The start's findings, told on the error stream (which a failed expectation shows); the
// process ends with how many there were.
class Findings {
 public:
  void check(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "%s\n", what.c_str());
    ++count_;
  }
  [[noreturn]] void end() { std::_Exit(count_); }

 private:
  int count_ = 0;
};

// Starts the user interface and the program, each message box answered with OK and its
// text kept.
void startCollectingMessages(Findings& findings, std::vector<std::string>& boxes) {
  findings.check(test::WxEnvironment::start(), "no user interface");
  ModalHook::setSystemAnswer([&boxes](wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
      boxes.push_back(wxStringToUtf8(box->GetMessage()));
    return int{wxID_OK};
  });
  findings.check(onApplicationInit(""), "start-up stopped");
}

void checkToldOnly(Findings& findings, const std::vector<std::string>& boxes, const std::string& told) {
  findings.check(boxes == std::vector<std::string>{told}, "the start said " + std::to_string(boxes.size()) +
                                                              " things: " + (boxes.empty() ? "" : boxes[0]));
}

// How a notice ends that names a folder of the user's.
std::string belongsToAnotherUser(uid_t user) {
  const passwd* other = ::getpwuid(user);
  return " belongs to another user, " + (other ? std::string(other->pw_name) : std::to_string(user)) +
         ": Quillora reads and keeps nothing of yours where someone else can change it.";
}

// Under a limit that cuts the project icon short, with the signal at its default as a
// shell leaves it: start-up goes on, the older icon stays whole, nothing half-written is
// left.
[[noreturn]] void startUnderAFileSizeLimit() {
  const fs::path root = freshHome();
  std::span<const uint8_t> icon;
  Findings findings;
  findings.check(loadResourceData("ICON", kProjectIconId, icon) && icon.size() > 2, "no project icon");
  const fs::path installed = root / "data/icons/hicolor/48x48/mimetypes/application-x-quillora-project.png";
  fs::create_directories(installed.parent_path());
  std::FILE* old = std::fopen(installed.c_str(), "wb");
  std::fputs("an older icon", old);
  std::fclose(old);

  std::signal(SIGXFSZ, SIG_DFL);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = icon.size() / 2;
  setrlimit(RLIMIT_FSIZE, &limit);
  findings.check(onApplicationInit(""), "start-up stopped");
  findings.check(textOf(installed) == "an older icon", "the older icon was not kept: " + textOf(installed));
  for (const auto& entry : fs::recursive_directory_iterator(root / "data")) {
    pid_t owner = 0;
    findings.check(!ReplacingFile::isTemporaryName(entry.path().filename().string(), owner),
                   "left behind: " + entry.path().string());
  }
  findings.end();
}

// A killed program's temporaries go; those of a program that runs (the test program,
// waiting for this one) stay.
[[noreturn]] void startBesideTemporaries() {
  const fs::path root = freshHome();
  const fs::path folder = root / "run/_quillora";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_all);
  const pid_t child = test::endedProcessId();
  const fs::path endedFile = folder / ("_r00p_wqlp-" + std::to_string(child) + "-Ab12Cd.dat");
  const fs::path endedFolder = folder / ("preview-" + std::to_string(child) + "-Ab12Cd");
  const fs::path runningFile = folder / ("_r00p_wqlp-" + std::to_string(getppid()) + "-Ab12Cd.dat");
  for (const fs::path& file : {endedFile, runningFile}) std::fclose(std::fopen(file.c_str(), "wb"));
  fs::create_directory(endedFolder);

  Findings findings;
  findings.check(onApplicationInit(""), "start-up stopped");
  findings.check(!fs::exists(endedFile), "an ended process's file stays");
  findings.check(!fs::exists(endedFolder), "an ended process's folder stays");
  findings.check(fs::exists(runningFile), "a running process's file went");
  findings.end();
}

// A home every user may write, as some services and containers have, where another user
// made the configuration folder (or the data folder) and put in it a link from the
// settings to the person's private file: the start says so once, in one box naming the
// program's own folder there and where the toolkit's and the web engine's files go for
// the run instead; it registers the project files in the person's own data folder where
// that is theirs; the exit writes nothing through the link.
struct TheirBase {
  const char* variable;
  const char* belowHome;
  // The program's first folder there the start names, below the base.
  const char* programs;
  // The libraries' folder there, below the base.
  const char* libraries;
};

[[noreturn]] void startInASharedHome(const TheirBase& theirs) {
  Findings findings;
  const fs::path root = test::scratchFolder();
  const fs::path home = root / "home";
  const fs::path base = home / theirs.belowHome;
  fs::create_directories(root / "run");
  fs::permissions(root / "run", fs::perms::owner_all);
  fs::create_directories(home / ".config/quillora");
  fs::create_directories(base / "quillora");
  fs::permissions(home, fs::perms::all | fs::perms::sticky_bit);
  const fs::path privateFile = root / "private.conf";
  std::FILE* secret = std::fopen(privateFile.c_str(), "wb");
  std::fputs("[Private]\n", secret);
  std::fclose(secret);
  fs::create_symlink(privateFile, base / "quillora/quillora.conf");
  constexpr uid_t kOther = 65534;
  for (const fs::path& path : {base, base / "quillora", base / "quillora/quillora.conf"}) {
    findings.check(::lchown(path.c_str(), kOther, kOther) == 0, "cannot give away " + path.string());
    if (!fs::is_symlink(path)) fs::permissions(path, fs::perms::all);
  }
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);

  // As the program's start does, before the toolkit.
  keepLibraryFoldersOwn("quillora");
  const char* given = std::getenv(theirs.variable);
  const fs::path runFolder = given ? fs::path(given).parent_path() : fs::path();
  std::vector<std::string> boxes;
  startCollectingMessages(findings, boxes);
  const std::string told =
      "Quillora neither reads nor writes anything in the folder " + (base / theirs.programs).string() +
      ", and works on with its defaults. The toolkit and the web engine keep their files "
      "for this run in " +
      runFolder.string() + ", removed when Quillora ends, not in the folder " +
      (base / theirs.libraries).string() + ".\n" + base.string() + belongsToAnotherUser(kOther);
  checkToldOnly(findings, boxes, told);
  if (std::string(theirs.variable) == "XDG_CONFIG_HOME")
    findings.check(fs::exists(home / ".local/share/applications/quillora.desktop"),
                   "the project files were not registered in the person's data folder");
  findings.check(onApplicationExit(), "the exit failed");
  findings.check(boxes.size() == 1, "the exit said more");
  findings.check(textOf(privateFile) == "[Private]\n",
                 "the private file was written: " + textOf(privateFile));
  ModalHook::setSystemAnswer({});
  removeLibraryFolders();
  findings.end();
}

// A home every user may write, where the libraries' bases are missing but for a cache
// folder another user made: before the libraries start, the missing ones are made the
// person's own and the cache is a folder of the run's, which the start names and the end
// removes.
[[noreturn]] void startWithTheLibrariesBasesMissing() {
  Findings findings;
  const fs::path root = test::scratchFolder();
  const fs::path home = root / "home";
  fs::create_directories(root / "run");
  fs::permissions(root / "run", fs::perms::owner_all);
  fs::create_directories(home / ".cache");
  fs::permissions(home, fs::perms::all | fs::perms::sticky_bit);
  constexpr uid_t kOther = 65534;
  findings.check(::chown((home / ".cache").c_str(), kOther, kOther) == 0,
                 "cannot give the cache folder away");
  fs::permissions(home / ".cache", fs::perms::all);
  ::setenv("HOME", home.c_str(), 1);
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) ::unsetenv(name);
  ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);

  keepLibraryFoldersOwn("quillora");
  for (const fs::path& made : {home / ".config", home / ".local", home / ".local/share"}) {
    struct stat info {};
    findings.check(::lstat(made.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
                       (info.st_mode & 07777) == 0700,
                   made.string() + " was not made the person's own");
  }
  findings.check(!std::getenv("XDG_CONFIG_HOME") && !std::getenv("XDG_DATA_HOME"),
                 "the libraries were pointed away from bases of the person's own");
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const fs::path runFolder = cache ? fs::path(cache).parent_path() : fs::path();
  findings.check(runFolder.parent_path() == root / "run/_quillora" &&
                     runFolder.filename().string().starts_with("libraries-"),
                 "the libraries' cache is " + std::string(cache ? cache : "the person's"));

  std::vector<std::string> boxes;
  startCollectingMessages(findings, boxes);
  const std::string told = "The toolkit and the web engine keep their files for this run in " +
                           runFolder.string() + ", removed when Quillora ends, not in the folder " +
                           (home / ".cache/quillora").string() + ".\n" + (home / ".cache").string() +
                           belongsToAnotherUser(kOther);
  checkToldOnly(findings, boxes, told);
  ModalHook::setSystemAnswer({});
  removeLibraryFolders();
  findings.check(!runFolder.empty() && !fs::exists(runFolder), "the run's folder stayed");
  findings.end();
}

// Without a runtime folder, a temporary folder another user made for everyone to write:
// the files no user sees go to the system's temporary folder, which the start names, and
// nothing goes to theirs.
[[noreturn]] void startWithAnotherUsersTemporaryFolder() {
  Findings findings;
  const fs::path root = freshHome();
  ::unsetenv("XDG_RUNTIME_DIR");
  const fs::path theirs = root / "theirs";
  fs::create_directory(theirs);
  constexpr uid_t kOther = 65534;
  findings.check(::chown(theirs.c_str(), kOther, kOther) == 0, "cannot give the folder away");
  fs::permissions(theirs, fs::perms::all);
  ::setenv("TMPDIR", theirs.c_str(), 1);

  keepLibraryFoldersOwn("quillora");
  const std::string used = "/tmp/_quillora-" + std::to_string(::geteuid());
  const std::string runFolder = "libraries-" + std::to_string(::getpid()) + "-";
  std::error_code error;
  bool made = false;
  for (const auto& entry : fs::directory_iterator(used, error))
    made = made || entry.path().filename().string().starts_with(runFolder);
  findings.check(made, "no folder of the run's own in " + used);
  std::vector<std::string> boxes;
  startCollectingMessages(findings, boxes);
  const std::string told = "Quillora keeps the files no user sees, the previews among them, in " + used +
                           ", not in the temporary folder " + theirs.string() + ".\n" + theirs.string() +
                           belongsToAnotherUser(kOther);
  checkToldOnly(findings, boxes, told);
  ModalHook::setSystemAnswer({});
  removeLibraryFolders();
  findings.check(fs::is_empty(theirs), "something was made in the other user's folder");
  findings.end();
}

// Without a runtime folder, a temporary folder that is missing, or named by a relative
// path: the files no user sees go to the system's temporary folder, which the start names
// with the reason, and nothing is made in the working folder.
[[noreturn]] void startWithATemporaryFolderThatCannotBeUsed(const char* tmpdir, const char* reason) {
  Findings findings;
  const fs::path root = freshHome();
  ::unsetenv("XDG_RUNTIME_DIR");
  const fs::path working = root / "working";
  fs::create_directories(working / "tmp");
  fs::current_path(working);
  ::setenv("TMPDIR", tmpdir, 1);

  std::vector<std::string> boxes;
  startCollectingMessages(findings, boxes);
  const std::string used = "/tmp/_quillora-" + std::to_string(::geteuid());
  checkToldOnly(findings, boxes,
                "Quillora keeps the files no user sees, the previews among them, in " + used +
                    ", not in the temporary folder " + tmpdir + ".\n" + tmpdir + reason);
  findings.check(fs::is_empty(working / "tmp"), "something was made in the working folder");
  ModalHook::setSystemAnswer({});
  findings.end();
}

// Settings whose choice of letters names none the program knows, on a Polish desktop: the
// start says so once and takes the desktop's language's letters, and the exit keeps that
// choice.
[[noreturn]] void startWithALettersChoiceItDoesNotKnow(const char* value) {
  Findings findings;
  freshHome();
  ::setenv("LC_ALL", "pl_PL.UTF-8", 1);
  const fs::path settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "quillora/quillora.conf";
  fs::create_directories(settings.parent_path());
  std::FILE* file = std::fopen(settings.c_str(), "wb");
  std::fprintf(file, "[SOFTWARE/Sablewick/Quillora]\nletters_code_page=%s\n", value);
  std::fclose(file);
  std::vector<std::string> boxes;
  startCollectingMessages(findings, boxes);
  checkToldOnly(findings, boxes,
                "The settings file " + settings.string() + " holds \"" + value +
                    "\" as the choice of \"Letters of:\", which names no letters Quillora knows. Texts take "
                    "the letters of the desktop's language (Central European), and the choice is kept as "
                    "that.");
  findings.check(codePage().number() == 1250, "texts take code page " + std::to_string(codePage().number()));
  findings.check(onApplicationExit(), "the exit failed");
  findings.check(boxes.size() == 1, "the exit said more");
  findings.check(textOf(settings).find("\nletters_code_page=0\n") != std::string::npos,
                 "the choice was not kept as the desktop's language: " + textOf(settings));
  ModalHook::setSystemAnswer({});
  findings.end();
}

TEST(StartUp, SaysOnceThatItDoesNotKnowTheChoiceOfLettersAndKeepsTheDesktops) {
  QUILLORA_NEEDS_UI();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* value : {"12345", "-1", "x"}) {
    SCOPED_TRACE(value);
    EXPECT_EXIT(startWithALettersChoiceItDoesNotKnow(value), ::testing::ExitedWithCode(0), "");
  }
}

TEST(StartUp, AFileSizeLimitNeitherEndsNorStopsIt) {
  // The start runs in the test program started anew, not in a copy of this process with
  // its threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startUnderAFileSizeLimit(), ::testing::ExitedWithCode(0), "");
}

TEST(StartUp, RemovesOnlyTheTemporariesOfEndedProcesses) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startBesideTemporaries(), ::testing::ExitedWithCode(0), "");
}

TEST(StartUp, SaysWhyATemporaryFolderIsPassedOver) {
  QUILLORA_NEEDS_UI();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string missing = (test::scratchFolder() / "no-such-folder").string();
  EXPECT_EXIT(startWithATemporaryFolderThatCannotBeUsed(missing.c_str(),
                                                        " cannot be used: No such file or directory."),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      startWithATemporaryFolderThatCannotBeUsed(
          "tmp", " is not a full path: each program would find it in the folder it was started from."),
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

TEST(StartUp, InASharedHomeSaysOnceWhichFoldersItDoesNotUse) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  QUILLORA_NEEDS_UI();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TheirBase bases[] = {{"XDG_CONFIG_HOME", ".config", "quillora", "gtk-3.0"},
                             {"XDG_DATA_HOME", ".local/share", "mime/packages", "quillora"}};
  for (const TheirBase& theirs : bases) {
    SCOPED_TRACE(theirs.variable);
    EXPECT_EXIT(startInASharedHome(theirs), ::testing::ExitedWithCode(0), "");
  }
}

TEST(StartUp, MakesTheLibrariesMissingBasesTheirOwnAndNamesTheFolderTheyGetInstead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  QUILLORA_NEEDS_UI();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startWithTheLibrariesBasesMissing(), ::testing::ExitedWithCode(0), "");
}

TEST(StartUp, SaysWhereTheFilesNoUserSeesGoInsteadOfAnotherUsersTemporaryFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  QUILLORA_NEEDS_UI();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startWithAnotherUsersTemporaryFolder(), ::testing::ExitedWithCode(0), "");
}
