// The program's start-up on a machine as a user's can be: a file-size limit, temporaries
// of programs that were killed. Each start runs in a process of its own, since start-up
// sets what holds for the whole process (the file-size signal, the private temporary
// folder, the preferences).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Application.h"
#include "foundation/util/ReplacingFile.h"
#include "foundation/util/ResourceData.h"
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

}  // namespace
