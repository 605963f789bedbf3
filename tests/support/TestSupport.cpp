#include "TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "BatchPlayer.h"
#include "BrowserReport.h"

namespace quillora::test {
namespace {

std::string currentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "no_test";
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';  // parameterised tests
  return name;
}

}  // namespace

std::filesystem::path scratchFolder() {
  const auto folder = std::filesystem::temp_directory_path() / ("quillora-test-" + std::to_string(getpid())) /
                      currentTestName();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

namespace {

void keepArtifactEndingIn(const std::filesystem::path& file, const std::string& suffix,
                          const std::string& ending) {
  const char* target = std::getenv("QUILLORA_TEST_ARTIFACTS");
  if (!target || !*target) return;
  std::filesystem::create_directories(target);
  std::string name = currentTestName();
  if (!suffix.empty()) name += "-" + suffix;
  std::filesystem::copy_file(file, std::filesystem::path(target) / (name + ending),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

void keepArtifact(const std::filesystem::path& file, const std::string& suffix) {
  keepArtifactEndingIn(file, suffix, file.extension().string());
}

void keepParsedArtifact(const std::filesystem::path& movie, const std::string& suffix) {
  keepArtifactEndingIn(movie, suffix, ".parsed" + movie.extension().string());
}

std::filesystem::path writeArtifact(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  const auto path = scratchFolder() / fileName;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  keepArtifact(path);
  return path;
}

std::string hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

std::vector<uint8_t> bytesFromHex(const std::string& text) {
  std::vector<uint8_t> bytes;
  int high = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else
      continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits: " + text);
  return bytes;
}

int endedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

bool waitUntil(const std::function<bool()>& condition, int seconds) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds * loadFactor());
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool makeSocketFile(const std::filesystem::path& path) {
  // The address holds about a hundred bytes: the socket is bound by its name in its folder.
  std::error_code error;
  const std::filesystem::path before = std::filesystem::current_path(error);
  std::filesystem::current_path(path.parent_path(), error);
  if (error) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.filename().string().copy(address.sun_path, sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  std::filesystem::current_path(before, error);
  return bound;
}

std::vector<uint8_t> readFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string timeLimited(const std::string& command, int seconds) {
  // timeout signals the whole process group it leads, so a browser the tool started goes too.
  return "timeout -k 10 " + std::to_string(seconds) + " sh -c " + shellQuoted(command);
}

namespace {

// The processors this process may use: its affinity, lowered by a container's CPU quota.
int availableProcessors() {
  cpu_set_t set;
  int count = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  if (count <= 0) count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // "max 100000" without a quota, "200000 100000" for two processors' worth.
  std::ifstream quota("/sys/fs/cgroup/cpu.max");
  std::string limit;
  long period = 0;
  if (quota >> limit >> period && limit != "max" && period > 0) {
    const long allowed = (std::atol(limit.c_str()) + period - 1) / period;
    if (allowed > 0) count = std::min<int>(count, static_cast<int>(allowed));
  }
  return count;
}

// A place for one browser-based player, held while the object lives.
class PlayerSlot {
 public:
  PlayerSlot();
  ~PlayerSlot();
  PlayerSlot(const PlayerSlot&) = delete;
  PlayerSlot& operator=(const PlayerSlot&) = delete;

 private:
  int lock_ = -1;
};

PlayerSlot::PlayerSlot() {
  const int places = playerPlaces();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quillora-player-places-" + std::to_string(getuid()));
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // An advisory lock per place: the kernel lets go of it when its holder ends, however it ends.
  for (;;) {
    for (int place = 0; place < places; ++place) {
      const std::string path = (folder / ("place-" + std::to_string(place))).string();
      const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (file < 0) return;  // no places to share: run without one rather than wait for ever
      if (flock(file, LOCK_EX | LOCK_NB) == 0) {
        lock_ = file;
        return;
      }
      close(file);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

PlayerSlot::~PlayerSlot() {
  if (lock_ >= 0) close(lock_);
}

// Whether the command plays a movie in a browser (rather than only parsing it).
bool startsPlayer(const std::string& command) {
  for (const char* player : {"swf-render", "swf-trace", "play-batch.js", "stage_click.js", "page_view.js"})
    if (command.find(player) != std::string::npos) return true;
  return false;
}

}  // namespace

namespace {

// What is missing from the tools folder, or nothing; checked once per test program.
std::string missingPlayerTool(const std::filesystem::path& folder) {
  for (const char* needed :
       {"swf-render", "swf-render-batch", "swf-trace", "swf-dump", "node_modules/@ruffle-rs/ruffle/ruffle.js",
        "node_modules/swf-parser", "node_modules/avm1-parser"}) {
    if (!std::filesystem::exists(folder / needed)) return needed;
  }
  if (std::system("node --version >/dev/null 2>&1") != 0) return "Node.js (node --version)";
  return {};
}

}  // namespace

std::optional<std::filesystem::path> playerTools() {
  const char* named = std::getenv("QUILLORA_SWFCHECK");
  if (!named || !*named) return std::nullopt;
  const std::filesystem::path folder(named);
  static const std::string missing = missingPlayerTool(folder);
  if (!missing.empty()) {
    ADD_FAILURE() << "QUILLORA_SWFCHECK names " << folder << ", but " << missing
                  << " is not there: install the checking tools with scripts/swfcheck.sh";
    return std::nullopt;
  }
  return folder;
}

int loadFactor() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  const double perProcessor = load / std::max(1, availableProcessors());
  return std::clamp(static_cast<int>(std::ceil(perProcessor)), 1, 8);
}

int playerPlaces() {
  return std::clamp(availableProcessors(), 2, 8);
}

namespace {

// A player tool's first run and the runs again after its browser failed.
constexpr int kPlayerTries = 3;

ToolResult runOnce(const std::string& command, int seconds) {
  ToolResult result;
  FILE* pipe = popen(timeLimited(command, seconds).c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> chunk{};
  size_t got;
  while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.output.append(chunk.data(), got);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The first lines of a tool's output, for saying what a failed try printed.
std::string firstLines(const std::string& text, int lines) {
  size_t end = 0;
  for (int i = 0; i < lines; ++i) {
    end = text.find('\n', end);
    if (end == std::string::npos) return text;
    ++end;
  }
  return text.substr(0, end);
}

}  // namespace

ToolResult runTool(const std::string& command, int seconds) {
  const int limit = seconds * loadFactor();
  if (!startsPlayer(command)) return runOnce(command, limit);
  for (int attempt = 1;; ++attempt) {
    ToolResult result;
    BrowserReport report;
    {
      PlayerSlot place;
      result = runOnce(
          "export QUILLORA_BROWSER_REPORT=" + shellQuoted(report.file().string()) + "; " + command, limit);
    }
    // 124 and 137: the time limit ended the tool; a browser it was still waiting for is not why.
    const bool timedOut = result.exitCode == 124 || result.exitCode == 137;
    if (result.exitCode == 0 || timedOut || attempt == kPlayerTries) return result;
    const std::string why = report.failure();
    if (why.empty()) return result;
    std::cerr << "The player's browser failed (try " << attempt << " of " << kPlayerTries
              << "); playing again with a fresh one. " << why;
    if (!result.output.empty()) std::cerr << "The tool printed:\n" << firstLines(result.output, 10) << "\n";
  }
}

int playerSeconds(int seconds) {
  return seconds * loadFactor();
}

std::string playerTimeout() {
  return " --timeout " + std::to_string(playerSeconds(60));
}

ToolResult runToolQuietly(const std::string& command) {
  return runTool(command + " 2>/dev/null");
}

namespace {

// The parts of a list that go to one batch player each, in turn: more parts play at once
// where playerPlaces() allows, and a part that fails takes fewer movies with it.
constexpr size_t moviesPerPart = 48;

// Runs `run(first, last)` for each part of a list of `count`, the parts in parallel;
// runTool keeps the players among them to playerPlaces().
void inParts(size_t count, const std::function<void(size_t, size_t)>& run) {
  std::vector<std::thread> parts;
  for (size_t first = 0; first < count; first += moviesPerPart)
    parts.emplace_back(run, first, std::min(count, first + moviesPerPart));
  for (std::thread& part : parts) part.join();
}

std::string readText(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = readFileBytes(file);
  return {bytes.begin(), bytes.end()};
}

// The movies a batch tool reported as played ("ok FILE" lines of its output).
bool reportedOk(const std::string& report, const std::filesystem::path& movie) {
  return ("\n" + report).find("\nok " + movie.string() + "\n") != std::string::npos;
}

}  // namespace

std::vector<TraceResult> playMovies(const std::vector<PlayJob>& jobs) {
  std::vector<TraceResult> results(jobs.size());
  const auto tools = playerTools();
  if (!tools) return results;
  const std::filesystem::path script = std::filesystem::path(QUILLORA_TEST_SUPPORT_FOLDER) / "play-batch.js";
  inParts(jobs.size(), [&](size_t first, size_t last) {
    const std::filesystem::path list =
        std::filesystem::path(jobs[first].movie).replace_extension(".play-list");
    {
      std::ofstream out(list);
      for (size_t i = first; i < last; ++i) {
        std::string pictures;
        for (const int frame : jobs[i].pictures)
          pictures += (pictures.empty() ? "" : ",") + std::to_string(frame);
        out << jobs[i].movie.string() << '\t' << jobs[i].movie.string() << ".play\t"
            << (jobs[i].frames > 0 ? std::to_string(jobs[i].frames) : "") << '\t' << pictures << '\t'
            << jobs[i].renderer << '\n';
      }
    }
    // A busy machine may take a minute over a movie's start; none takes longer.
    const int movieSeconds = playerSeconds(120);
    const int limit = playerSeconds(120 + 60 * static_cast<int>(last - first));
    std::optional<std::string> answer;
    std::string playerErrors;
    // A player that died (not one that took too long) is the harness failing: its list
    // plays again in a fresh one.
    for (int attempt = 1; attempt <= kPlayerTries; ++attempt) {
      PlayerSlot place;
      std::unique_ptr<BatchPlayer> player = BatchPlayer::take(script, *tools);
      answer = player->play(list, limit, movieSeconds);
      const std::string death = answer ? std::string() : player->death();
      if (!answer)
        playerErrors = death.empty() ? "the player did not finish its list within " + std::to_string(limit) +
                                           " s: " + player->errors()
                                     : death;
      BatchPlayer::giveBack(std::move(player));
      if (answer || death.empty() || attempt == kPlayerTries) break;
      std::cerr << "The batch player died (try " << attempt << " of " << kPlayerTries
                << "); its list plays again in a fresh one. " << death << "\n";
    }
    // The movies whose browser failed and that played again in a fresh one, and why.
    if (answer)
      for (size_t at = 0; (at = answer->find("retry ", at)) != std::string::npos; at += 6)
        if (at == 0 || (*answer)[at - 1] == '\n')
          std::cerr << ("The player's browser failed: " +
                        answer->substr(at + 6, answer->find('\n', at) - at - 6) + "\n");
    for (size_t i = first; i < last; ++i) {
      const std::string played = jobs[i].movie.string() + ".play";
      TraceResult& result = results[i];
      result.exitCode = answer && reportedOk(*answer, jobs[i].movie) ? 0 : 1;
      result.output = readText(played);
      result.errors = readText(played + ".stderr");
      if (result.exitCode != 0 && result.errors.empty())
        result.errors = answer ? "the player did not run the movie: " + *answer : playerErrors;
      result.strict = result.exitCode == 0 && result.errors.find(" player error(s)") == std::string::npos;
      for (const int frame : jobs[i].pictures) {
        char name[32];
        std::snprintf(name, sizeof name, "-frame-%04d.png", frame);
        result.pictures.push_back(played + name);
      }
    }
  });
  return results;
}

namespace {

// dump-batch.js over the movies, with or without their action lists; nothing without the tools.
std::optional<ToolResult> runDumpBatch(const std::vector<std::filesystem::path>& movies, bool lists) {
  const auto tools = playerTools();
  if (!tools) return std::nullopt;
  std::string command = "node " +
                        shellQuoted(std::filesystem::path(QUILLORA_TEST_SUPPORT_FOLDER) / "dump-batch.js") +
                        (lists ? " --lists " : " ") + shellQuoted(*tools);
  // A few seconds a movie, and more for long ones: a loaded machine parses a few
  // megabytes a minute.
  std::uintmax_t bytes = 0;
  for (const std::filesystem::path& movie : movies) {
    command += " " + shellQuoted(movie);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(movie, error);
    if (!error) bytes += size;
  }
  const int seconds = 60 + 5 * static_cast<int>(movies.size()) + static_cast<int>(bytes / (32 * 1024));
  return runTool(command + " 2>&1", seconds);
}

}  // namespace

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string strictParseFailures(const std::vector<std::filesystem::path>& movies) {
  const std::optional<ToolResult> dumped = runDumpBatch(movies, false);
  if (!dumped) return "the SWF checking tools are not installed";
  const ToolResult& run = *dumped;
  std::string failures;
  size_t ok = 0;
  for (size_t start = 0; start < run.output.size();) {
    const size_t end = std::min(run.output.find('\n', start), run.output.size());
    const std::string line = run.output.substr(start, end - start);
    if (line.rfind("ok ", 0) == 0)
      ++ok;
    else if (!line.empty())
      failures += line + "\n";
    start = end + 1;
  }
  if (failures.empty() && ok != movies.size()) failures = "the parser did not answer for every movie";
  return failures;
}

std::vector<ParsedActions> independentActionLists(const std::vector<std::filesystem::path>& movies) {
  std::vector<ParsedActions> parsed(movies.size(), {"the parser did not answer", {}});
  const std::optional<ToolResult> dumped = runDumpBatch(movies, true);
  if (!dumped) return parsed;
  // The answers come in the order of the movies: "ok FILE" or "failed FILE: reason", then
  // the lines of its lists.
  size_t movie = 0;
  ParsedActions* current = nullptr;
  std::istringstream lines(dumped->output);
  for (std::string line; std::getline(lines, line);) {
    const bool ok = line.rfind("ok ", 0) == 0;
    if (ok || line.rfind("failed ", 0) == 0) {
      if (movie == movies.size()) break;
      current = &parsed[movie++];
      current->failure = ok ? "" : line;
    } else if (current && line == "list") {
      current->lists.emplace_back();
    } else if (current && !current->lists.empty() && line.rfind("action ", 0) == 0) {
      ParsedAction action;
      std::istringstream(line.substr(7)) >> action.code >> action.offset;
      current->lists.back().push_back(action);
    }
  }
  return parsed;
}

std::vector<TraceResult> traceMovies(const std::vector<std::filesystem::path>& movies, int frames) {
  std::vector<PlayJob> jobs;
  for (const std::filesystem::path& movie : movies) jobs.push_back({movie, frames, {}});
  return playMovies(jobs);
}

}  // namespace quillora::test
