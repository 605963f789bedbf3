// The benchmark library checks that every repetition ran its iteration: a repetition is
// only ever skipped from inside the loop, with the reason.
//
// The waits a person meets in the real program window, under xvfb-run: from the program's
// start to its main window "Quillora: Untitled" on screen, and from the Preview command
// (Ctrl+P, typed through xdotool) to the first drawn frame of the new movie, for a
// project of three items: the first preview of a session, asked for as soon as the window
// shows or once the player is ready, and the later ones. The program reports the frame in the file
// QUILLORA_TIMING_LOG names, on the same monotonic clock as this benchmark.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kPoll = std::chrono::milliseconds(2);
constexpr auto kLimit = std::chrono::seconds(60);

// The program built beside the benchmark, or the one QUILLORA_BENCH_PROGRAM names (an
// earlier build, for a comparison).
std::string programPath() {
  const char* chosen = std::getenv("QUILLORA_BENCH_PROGRAM");
  return chosen && *chosen ? chosen : QUILLORA_PROGRAM;
}

// Runs a tool and waits for it; true when it exits with 0.
bool run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The viewable window with the exact title, searched through the whole tree (a window
// manager puts the program's window inside its frame).
Window findViewable(Display* display, Window parent, const std::string& title) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
      continue;
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
    if (!found) found = findViewable(display, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

// One running program on a home of its own (settings, data, cache and temporary files).
class ProgramUnderTest {
 public:
  explicit ProgramUnderTest(const fs::path& home) : home_(home), log_(home / "timing.log") {}
  ~ProgramUnderTest() { stop(); }

  // Starts the program (with the project, when given) and returns the moment it started.
  Clock::time_point start(const std::string& project) {
    fs::remove(log_);
    std::vector<std::string> variables = {"HOME=" + home_.string(),
                                          "XDG_CONFIG_HOME=" + (home_ / "config").string(),
                                          "XDG_DATA_HOME=" + (home_ / "data").string(),
                                          "XDG_CACHE_HOME=" + (home_ / "cache").string(),
                                          "TMPDIR=" + (home_ / "tmp").string(),
                                          "QUILLORA_TIMING_LOG=" + log_.string()};
    for (const char* name : {"DISPLAY", "PATH", "XAUTHORITY", "LANG", "WEBKIT_DISABLE_COMPOSITING_MODE"}) {
      if (const char* value = std::getenv(name)) variables.push_back(std::string(name) + "=" + value);
    }
    fs::create_directories(home_ / "tmp");
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = programPath();
    std::vector<char*> argv = {program.data()};
    std::string path = project;
    if (!path.empty()) argv.push_back(path.data());
    argv.push_back(nullptr);
    const Clock::time_point started = Clock::now();
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environment.data()) != 0) pid_ = 0;
    return started;
  }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

  bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  // The moment the window with the title became viewable; nothing after the limit.
  std::optional<Clock::time_point> waitForWindow(Display* display, const std::string& title) {
    const auto deadline = Clock::now() + kLimit;
    while (Clock::now() < deadline && running()) {
      if ((window_ = findViewable(display, DefaultRootWindow(display), title))) return Clock::now();
      std::this_thread::sleep_for(kPoll);
    }
    return std::nullopt;
  }

  // Types the Preview command into the main window; the moment the keys went out.
  Clock::time_point askForPreview() {
    const std::string id = std::to_string(window_);
    run({"xdotool", "windowfocus", "--sync", id});
    const Clock::time_point asked = Clock::now();
    run({"xdotool", "key", "--clearmodifiers", "ctrl+p"});
    return asked;
  }

  // The moment of the first drawn frame of the load that a preview asked after `since`
  // started; nothing after the limit.
  std::optional<Clock::time_point> waitForFrame(Clock::time_point since) {
    return waitForLine(
        since, [loading = std::string()](const std::string& event, const std::string& generation) mutable {
          if (event == "preview-loading") loading = generation;
          return event == "frame" && !loading.empty() && generation == loading;
        });
  }

  // The moment the player had loaded the blank movie it starts with (the load numbered 1):
  // the player is ready for a preview. Nothing after the limit.
  std::optional<Clock::time_point> waitForReadyPlayer() {
    return waitForLine(Clock::time_point(), [](const std::string& event, const std::string& generation) {
      return event == "movie-loaded" && generation == "1";
    });
  }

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

  fs::path home_;
  fs::path log_;
  pid_t pid_ = 0;
  Window window_ = 0;
};

struct Session {
  Display* display = nullptr;
  fs::path root;

  Session() {
    if (!std::getenv("DISPLAY")) return;
    display = XOpenDisplay(nullptr);
    // The program's windows come and go while the tree is searched: a window gone between
    // two requests is no error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // Without a compositor under Xvfb the web view draws without accelerated compositing.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    char pattern[] = "/tmp/quillora-windowbench-XXXXXX";
    if (mkdtemp(pattern)) root = pattern;
  }
  ~Session() {
    if (display) XCloseDisplay(display);
    std::error_code ignored;
    if (!root.empty()) fs::remove_all(root, ignored);
  }
  bool ready() const { return display && !root.empty() && fs::exists(programPath()); }
};

Session& session() {
  static Session instance;
  return instance;
}

double seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// Start-up on a home that has seen the program before (the file type registered, the
// settings written): one start before the measured ones.
void programStartUp(benchmark::State& state) {
  Session& bench = session();
  const fs::path home = bench.root / "start";
  static bool seenBefore = false;
  if (bench.ready() && !seenBefore) {
    seenBefore = true;
    ProgramUnderTest first(home);
    first.start("");
    first.waitForWindow(bench.display, "Quillora: Untitled");
  }
  for (auto _ : state) {
    if (!bench.ready()) {
      state.SkipWithError("no display or no program");
      return;
    }
    ProgramUnderTest program(home);
    const auto started = program.start("");
    const auto shown = program.waitForWindow(bench.display, "Quillora: Untitled");
    if (!shown) {
      state.SkipWithError("no main window within 60 s");
      return;
    }
    state.SetIterationTime(seconds(*shown - started));
  }
}
BENCHMARK(programStartUp)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

const std::string kProject = std::string(QUILLORA_PROJECTS) + "/three-items-red.qlp";
const std::string kProjectTitle = "Quillora: " + kProject;

// The first preview of a session in a program started afresh, asked for as soon as the
// main window shows or, with `readyPlayer`, once the player it starts behind the window is
// ready.
void measureFirstPreview(benchmark::State& state, const char* folder, bool readyPlayer) {
  Session& bench = session();
  for (auto _ : state) {
    if (!bench.ready()) {
      state.SkipWithError("no display or no program");
      return;
    }
    ProgramUnderTest program(bench.root / folder);
    program.start(kProject);
    if (!program.waitForWindow(bench.display, kProjectTitle)) {
      state.SkipWithError("no main window within 60 s");
      return;
    }
    if (readyPlayer && !program.waitForReadyPlayer()) {
      state.SkipWithError("no ready player within 60 s");
      return;
    }
    const auto asked = program.askForPreview();
    const auto drawn = program.waitForFrame(asked);
    if (!drawn) {
      state.SkipWithError("no first frame within 60 s");
      return;
    }
    state.SetIterationTime(seconds(*drawn - asked));
  }
}

void programFirstPreview(benchmark::State& state) {
  measureFirstPreview(state, "first", false);
}
BENCHMARK(programFirstPreview)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// As a person who looks at the window before previewing meets it.
void programFirstPreviewOfReadyPlayer(benchmark::State& state) {
  measureFirstPreview(state, "ready", true);
}
BENCHMARK(programFirstPreviewOfReadyPlayer)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// Later previews of the same session.
void programLaterPreview(benchmark::State& state) {
  Session& bench = session();
  // Ended at the benchmark's exit, before the session's folder goes.
  static std::unique_ptr<ProgramUnderTest> program;
  // Why the session has no program to ask, once that is known: every repetition says so.
  static std::string broken = bench.ready() ? "" : "no display or no program";
  if (!program && broken.empty()) {
    program = std::make_unique<ProgramUnderTest>(bench.root / "later");
    program->start(kProject);
    if (!program->waitForWindow(bench.display, kProjectTitle) ||
        !program->waitForFrame(program->askForPreview()))
      broken = "no first preview within 60 s";
  }
  for (auto _ : state) {
    if (!broken.empty()) {
      state.SkipWithError(broken.c_str());
      return;
    }
    const auto asked = program->askForPreview();
    const auto drawn = program->waitForFrame(asked);
    if (!drawn) {
      broken = "a later preview drew no first frame within 60 s";
      state.SkipWithError(broken.c_str());
      return;
    }
    state.SetIterationTime(seconds(*drawn - asked));
  }
}
BENCHMARK(programLaterPreview)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
