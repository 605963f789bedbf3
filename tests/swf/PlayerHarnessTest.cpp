// The test harness's players treat a browser that dies as the harness failing, not the
// movie: they play the movie again in a fresh browser and say why the first one failed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PlayerHarness.h"
#include "support/BatchPlayer.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

const fs::path kSupport = fs::path(QUILLORA_TESTS_FOLDER) / "support";

// A browser program that crashes at its first start and is the real browser after that.
fs::path browserCrashingOnce(const fs::path& folder) {
  const fs::path script = folder / "crashing-browser.sh";
  // The marker file is created before the kill, so only the first start in a given folder crashes
  // and the next one falls through to exec. The signal goes to $$, the shell itself, so the caller
  // sees a process ended by a signal and not an exit code. The stream is a temporary that closes
  // at the end of this statement; Linux refuses to execute a file still open for writing.
  std::ofstream(script) << "#!/bin/sh\n"
                        << "if [ ! -e " << shellQuoted((folder / "crashed").string()) << " ]; then\n"
                        << "  : > " << shellQuoted((folder / "crashed").string()) << "\n"
                        << "  echo 'the first start crashes here' >&2\n"
                        << "  kill -SEGV $$\n"
                        << "fi\n"
                        << "for b in /usr/lib/chromium/chromium /usr/bin/chromium; do\n"
                        << "  [ -x \"$b\" ] && exec \"$b\" \"$@\"\n"
                        << "done\n"
                        << "exit 1\n";
  chmod(script.c_str(), 0755);
  return script;
}

// Must be constructed before the tool or player is started, because a child process takes its
// environment at its start.
struct CrashingBrowser {
  explicit CrashingBrowser(const fs::path& folder) {
    environment.set("SWFCHECK_CHROMIUM", (kSupport / "quick-chromium.sh").string());
    environment.set("QUILLORA_CHROMIUM", browserCrashingOnce(folder).string());
  }
  ScopedEnvironment environment;
};

// Works on a copy in the scratch folder, so files written beside the movie, such as the batch
// player's ".play" output, stay out of the installed samples.
fs::path helloMovie(const fs::path& tools, const fs::path& folder) {
  const fs::path movie = folder / "hello.swf";
  fs::copy_file(tools / "samples" / "hello.swf", movie, fs::copy_options::overwrite_existing);
  return movie;
}

TEST(PlayerHarness, ToolWhoseBrowserCrashesPlaysAgainAndSaysWhy) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  const CrashingBrowser browser(folder);
  const fs::path movie = helloMovie(*tools, folder);

  testing::internal::CaptureStderr();
  // The tool's own stderr is thrown away here, so the text captured in this process has to come
  // from the harness's report of the failed try.
  const ToolResult run = runTool(shellQuoted((*tools / "swf-trace").string()) + " " +
                                 shellQuoted(movie.string()) + playerTimeout() + " 2>/dev/null");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "hello\n");
  EXPECT_NE(said.find("try 1 of 3"), std::string::npos) << said;
  EXPECT_NE(said.find("ended by signal 11 (SEGV)"), std::string::npos) << said;
  EXPECT_NE(said.find("the first start crashes here"), std::string::npos) << said;
}

TEST(PlayerHarness, BatchPlayerWhoseBrowserCrashesPlaysTheMovieAgain) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  const CrashingBrowser browser(folder);
  const fs::path movie = helloMovie(*tools, folder);
  const fs::path list = folder / "movies.play-list";
  // Five tab-separated fields on one line: the movie, the file for its output, and three left
  // empty. The second field is the path read back at the end of the test.
  std::ofstream(list) << movie.string() << '\t' << movie.string() << ".play\t\t\t\n";

  // A player of its own: the test program's idle players started their browsers already.
  BatchPlayer player(kSupport / "play-batch.js", *tools);
  // The answer must hold both the retry line and the ok line, so a movie that plays on a later try
  // still shows why the earlier one failed.
  const std::optional<std::string> answer = player.play(list, playerSeconds(240), playerSeconds(120));
  ASSERT_TRUE(answer.has_value()) << player.errors();
  EXPECT_NE(answer->find("ok " + movie.string() + "\n"), std::string::npos) << *answer;
  EXPECT_NE(answer->find("retry " + movie.string() + ": try 1 of 3 failed"), std::string::npos) << *answer;
  EXPECT_NE(answer->find("SIGSEGV"), std::string::npos) << *answer;
  EXPECT_EQ(readFileBytes(movie.string() + ".play"), std::vector<uint8_t>({'h', 'e', 'l', 'l', 'o', '\n'}));
}

}  // namespace
