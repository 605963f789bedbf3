// The real program started by the window benchmarks under xvfb-run, on a home of its own,
// and the moments a person waits for: its window on screen, the window answering, the
// events the program writes to the timing log (QUILLORA_TIMING_LOG, on the same monotonic
// clock as the benchmarks).
#pragma once
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quillora::bench {

using Clock = std::chrono::steady_clock;

// How often and how long at most the window benchmarks look for what they wait for.
inline constexpr auto kPoll = std::chrono::milliseconds(2);
inline constexpr auto kLimit = std::chrono::seconds(60);

double seconds(Clock::duration duration);

// Runs a tool and waits for it; true when it exits with 0.
bool run(const std::vector<std::string>& arguments);

// One running program on a home of its own (settings, data, cache and temporary files).
class ProgramUnderTest {
 public:
  explicit ProgramUnderTest(const std::filesystem::path& home);
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  // Starts the program (with the project, when given) and returns the moment it started.
  Clock::time_point start(const std::string& project);
  void stop();
  bool running() const;

  // The moment the window with the title became viewable; nothing after the limit.
  std::optional<Clock::time_point> waitForWindow(Display* display, const std::string& title);
  // The moment the window found by waitForWindow answered a ping, as a window manager
  // sends one to tell a busy program from a hung one; nothing after the limit.
  std::optional<Clock::time_point> waitForAnswer(Display* display);

  // Types the Preview command into the main window; the moment the keys went out.
  Clock::time_point askForPreview();
  // The moment of the first drawn frame of the load that a preview asked after `since`
  // started; nothing after the limit.
  std::optional<Clock::time_point> waitForFrame(Clock::time_point since);
  // The moment the player had loaded the blank movie it starts with (the load numbered 1):
  // the player is ready for a preview. Nothing after the limit.
  std::optional<Clock::time_point> waitForReadyPlayer();

 private:
  // The moment of the first line of the timing log at or after `since` that the test
  // accepts (called with each line's event and generation, in order); nothing after the limit.
  template <typename Accept>
  std::optional<Clock::time_point> waitForLine(Clock::time_point since, Accept accept) {
    const auto deadline = Clock::now() + kLimit;
    const long long after =
        std::chrono::duration_cast<std::chrono::nanoseconds>(since.time_since_epoch()).count();
    while (Clock::now() < deadline && running()) {
      std::ifstream in(log_);
      std::string line;
      Accept reading = accept;  // each pass over the log starts afresh
      while (std::getline(in, line)) {
        std::istringstream fields(line);
        long long at = 0;
        std::string event, generation;
        fields >> at >> event >> generation;
        if (at < after) continue;
        if (reading(event, generation)) return Clock::time_point(std::chrono::nanoseconds(at));
      }
      std::this_thread::sleep_for(kPoll);
    }
    return std::nullopt;
  }

  std::filesystem::path home_;
  std::filesystem::path log_;
  pid_t pid_ = 0;
  Window window_ = 0;
};

// The display and the scratch folder all window benchmarks of a run share.
struct Session {
  Display* display = nullptr;
  std::filesystem::path root;

  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  bool ready() const;
};

Session& session();

// Start-up on a home that has seen the program before (the file type registered, the
// settings written): one start before the measured ones. Each repetition runs from the
// start to the main window "Quillora: Untitled" on screen or, with untilAnswering, to the
// window answering as well (then the time it showed is the counter "shown", in seconds).
void measureStartUp(benchmark::State& state, const std::filesystem::path& home, bool untilAnswering);

}  // namespace quillora::bench
