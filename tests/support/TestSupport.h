#pragma once
// Helpers shared by every test program.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quillora::test {

// A copy of the bytes a span shows, for comparing with what a reader returns.
inline std::vector<uint8_t> bytesOf(std::span<const uint8_t> span) {
  return {span.begin(), span.end()};
}

// A fresh empty folder for the running test, removed by the next call for the same test.
std::filesystem::path scratchFolder();

// When QUILLORA_TEST_ARTIFACTS names a folder, copies the file there under the running
// test's name (plus the suffix, if any), keeping its extension, so that independent tools
// can check what the test wrote.
void keepArtifact(const std::filesystem::path& file, const std::string& suffix = "");

// The same for a movie the test has the independent parser check itself: the copy's name
// ends in ".parsed.swf", and the check of every artifact leaves it out.
void keepParsedArtifact(const std::filesystem::path& movie, const std::string& suffix);

// Writes the bytes to a file in the scratch folder and keeps it as an artifact.
std::filesystem::path writeArtifact(const std::string& fileName, const std::vector<uint8_t>& bytes);

// "01 a0 ff" style, for readable byte comparisons in failures.
std::string hex(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> bytesFromHex(const std::string& text);

std::vector<uint8_t> readFileBytes(const std::filesystem::path& file);

// The names of what the folder holds, sorted.
std::vector<std::string> filesIn(const std::filesystem::path& folder);

// The id of a process that has ended: a child that exits at once, waited for.
int endedProcessId();

// Waits until the condition holds, looking every hundredth of a second; false when it
// still does not after the seconds (times loadFactor()). For what other processes do.
bool waitUntil(const std::function<bool()>& condition, int seconds = 30);

// Makes a socket file (a bound Unix socket, closed again) at the path; false when it
// cannot.
bool makeSocketFile(const std::filesystem::path& path);

// The text as one word of a shell command: in single quotes, its own single quotes escaped.
std::string shellQuoted(const std::string& text);

// The shell command, run under a time limit that ends it and everything it started: a
// player or tool that stops answering fails its test instead of holding up the whole run.
std::string timeLimited(const std::string& command, int seconds = 240);

struct ToolResult {
  int exitCode = -1;
  std::string output;
};

// Runs the shell command under timeLimited, its limit `seconds` times loadFactor(), and
// returns its standard output (redirect inside the command for more or less). A command
// that plays a movie in a browser waits for one of the playerPlaces first; when it fails
// because its browser died or had to be killed (the harness failing, not the movie), it
// runs again with a fresh browser, at most twice, and says why on the error output.
ToolResult runTool(const std::string& command, int seconds = 240);

// The command's standard output; what the tool says on its error stream is dropped.
ToolResult runToolQuietly(const std::string& command);

// The independent SWF checking tools (parser and player) named by QUILLORA_SWFCHECK.
// Nothing when the variable is unset or empty: a build configured without them, whose
// player tests skip. When it names a folder where the tools, their npm packages or
// Node.js are missing, the running test fails as well: a run set up to play its movies
// must not pass without playing them.
std::optional<std::filesystem::path> playerTools();

// How many browser-based players may run at once on the machine: the processors this
// process may use (its affinity, lowered by a container's CPU quota), 2 to 8. Each player
// is a whole browser; runTool keeps to this whatever tests and threads start them.
int playerPlaces();

// How much longer than on an idle machine a wait may take: the load average over the
// processors this process may use, 1 to 8. Waits for a condition multiply their limit
// by it, so that a busy machine makes a test slower, never failing.
int loadFactor();

// A limit for a player or page tool: `seconds` on an idle machine, times loadFactor().
int playerSeconds(int seconds = 60);

// The --timeout option of swf-trace and swf-render: their own 60 s, times loadFactor().
std::string playerTimeout();

// One movie for playMovies: how many frames to play (0: two seconds of movie time, as
// swf-trace plays) and the frames to picture (player numbering, as swf-render's --frames).
struct PlayJob {
  // A constructor, so that jobs written without a renderer name no missing member.
  PlayJob(std::filesystem::path movie, int frames, std::vector<int> pictures = {}, std::string renderer = {})
      : movie(std::move(movie)),
        frames(frames),
        pictures(std::move(pictures)),
        renderer(std::move(renderer)) {}

  std::filesystem::path movie;
  int frames = 0;
  std::vector<int> pictures;
  // The player's renderer for the pictures; empty for its default. The 2D canvas draws a
  // frame in a tenth of the time, with fewer features (no filters, coarser gradients).
  std::string renderer;
};

// What the player made of one movie.
struct TraceResult {
  int exitCode = -1;    // 0 when the movie loaded and ran its frames
  std::string output;   // each trace() message on a line, as swf-trace prints them
  std::string errors;   // the player's warnings and errors, or why the movie did not run
  bool strict = false;  // ran, and the player logged no error (swf-render --strict)
  std::vector<std::filesystem::path> pictures;  // PNGs of the frames asked for, in order
};

// Plays each movie in the independent player, as swf-trace and swf-render would, and
// returns the results in the order of the jobs. The list goes in parts to the test
// program's batch players (BatchPlayer), at most playerPlaces() at once; a player keeps
// its browser from one list to the next, as a browser start costs seconds and a short
// movie in a running browser much less. Needs playerTools().
std::vector<TraceResult> playMovies(const std::vector<PlayJob>& jobs);

// The independent parser's complaints about the movies, as `swf-dump --actions --strict`
// makes them, one "failed FILE: reason" line each; empty when every movie parses cleanly.
// All movies go through one parser process. Needs playerTools().
std::string strictParseFailures(const std::vector<std::filesystem::path>& movies);

// One action as the independent parser read it: its code and where it starts in its list.
struct ParsedAction {
  int code = 0;
  int offset = 0;
  bool operator==(const ParsedAction&) const = default;
  friend void PrintTo(const ParsedAction& action, std::ostream* out) {
    *out << action.code << "@" << action.offset;
  }
};
// What the independent parser read of one movie: why it does not parse cleanly (empty when
// it does), and its action lists in file order, each ending with its End action.
struct ParsedActions {
  std::string failure;
  std::vector<std::vector<ParsedAction>> lists;
};
// The movies through `swf-dump --actions --strict`, all in one parser process. Needs
// playerTools().
std::vector<ParsedActions> independentActionLists(const std::vector<std::filesystem::path>& movies);

// The messages of each movie played for `frames` frames (0: two seconds of movie time).
std::vector<TraceResult> traceMovies(const std::vector<std::filesystem::path>& movies, int frames = 0);

}  // namespace quillora::test
