/*
 * Starts the program as a child process, watches it from outside and turns what it sees into
 * moments on the steady clock. Windows are found and pinged over the X connection that Session
 * holds, while frames and loads are read from the timing log that start names in the child's
 * environment. The order of calls matters: start comes first, then waitForWindow, which stores the
 * window that waitForAnswer and askForPreview use. The waits poll, and end early when the program
 * exits.
 */
#include "ProgramUnderTest.h"

#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

extern char** environ;

namespace quillora::bench {

namespace {

namespace fs = std::filesystem;

// The program built beside the benchmark, or the one QUILLORA_BENCH_PROGRAM names (an
// earlier build, for a comparison).
std::string programPath() {
  // A variable that is set but empty counts as not set.
  const char* chosen = std::getenv("QUILLORA_BENCH_PROGRAM");
  return chosen && *chosen ? chosen : QUILLORA_PROGRAM;
}

// The viewable window with the exact title, searched through the whole tree (a window
// manager puts the program's window inside its frame).
Window findViewable(Display* display, Window parent, const std::string& title) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  // A window can vanish before its children are asked for; the query then fails and this branch
  // counts as having no match.
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    // A window is viewable only when all its ancestors are mapped, so skipping an unmapped one
    // with its whole subtree loses no match.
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

}  // namespace

double seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// The first argument is the tool's name, looked up in PATH, so the list must not be empty. A tool
// ended by a signal counts as failed, like one with a non-zero exit code.
bool run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ProgramUnderTest::ProgramUnderTest(const fs::path& home) : home_(home), log_(home / "timing.log") {}

ProgramUnderTest::~ProgramUnderTest() {
  stop();
}

Clock::time_point ProgramUnderTest::start(const std::string& project) {
  // Lines of an earlier run must go: waitForReadyPlayer accepts a line of any age and would take
  // an old load numbered 1 for the new one.
  fs::remove(log_);
  // The child gets just these variables and the ones copied below, not the benchmark's whole
  // environment, so its settings and data stay inside the home.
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
  // The pointers lead into the strings of variables, so that list must be complete before this
  // loop and stay unchanged until the spawn.
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  std::string program = programPath();
  std::vector<char*> argv = {program.data()};
  std::string path = project;
  if (!path.empty()) argv.push_back(path.data());
  argv.push_back(nullptr);
  // Read before the spawn, so that creating the process counts as part of the start-up.
  const Clock::time_point started = Clock::now();
  // With pid_ at 0 after a failed spawn, running is false and the waits return nothing at once
  // instead of using up their limit.
  if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environment.data()) != 0) pid_ = 0;
  return started;
}

// Waits for the child to end after the signal, with no time limit, so the home is no longer in use
// when the next program starts on it. A second call does nothing.
void ProgramUnderTest::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = 0;
}

// With WNOHANG, waitpid returns 0 at once while the child runs; an ended child gives another
// value.
bool ProgramUnderTest::running() const {
  return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

// The moment is taken after the search that finds the window, so it can be late by one search and
// one poll pause of 2 ms.
std::optional<Clock::time_point> ProgramUnderTest::waitForWindow(Display* display, const std::string& title) {
  const auto deadline = Clock::now() + kLimit;
  while (Clock::now() < deadline && running()) {
    if ((window_ = findViewable(display, DefaultRootWindow(display), title))) return Clock::now();
    std::this_thread::sleep_for(kPoll);
  }
  return std::nullopt;
}

std::optional<Clock::time_point> ProgramUnderTest::waitForAnswer(Display* display) {
  if (!window_) return std::nullopt;
  // The program answers by sending the message back to the root window, for whoever
  // listens to the root's children.
  const Window root = DefaultRootWindow(display);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  // Chosen before the ping goes out, or a quick answer could arrive unselected and be lost.
  XSelectInput(display, root, SubstructureNotifyMask);
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window_;
  message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(ping);
  message.xclient.data.l[1] = CurrentTime;
  message.xclient.data.l[2] = static_cast<long>(window_);
  // With an empty event mask the X server delivers the message to the client that created the
  // window.
  XSendEvent(display, window_, False, NoEventMask, &message);
  XFlush(display);
  std::optional<Clock::time_point> answered;
  const auto deadline = Clock::now() + kLimit;
  while (!answered && Clock::now() < deadline && running()) {
    // XNextEvent blocks on an empty queue, so XPending is asked first to keep the time limit
    // working. Other events of the root's children are drained here too.
    while (!answered && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.window == root &&
          event.xclient.data.l[0] == static_cast<long>(ping) &&
          event.xclient.data.l[2] == static_cast<long>(window_))
        answered = Clock::now();
    }
    if (!answered) std::this_thread::sleep_for(kPoll);
  }
  XSelectInput(display, root, NoEventMask);
  return answered;
}

// The clock is read once the focus has moved, so focusing is not counted, but starting the tool
// that types the keys is.
Clock::time_point ProgramUnderTest::askForPreview() {
  const std::string id = std::to_string(window_);
  run({"xdotool", "windowfocus", "--sync", id});
  const Clock::time_point asked = Clock::now();
  run({"xdotool", "key", "--clearmodifiers", "ctrl+p"});
  return asked;
}

std::optional<Clock::time_point> ProgramUnderTest::waitForFrame(Clock::time_point since) {
  // With the lines "preview-loading 3", "frame 2", "frame 3" after the request, the frame of load
  // 2 is passed over and the moment of "frame 3" is returned.
  return waitForLine(
      since, [loading = std::string()](const std::string& event, const std::string& generation) mutable {
        if (event == "preview-loading") loading = generation;
        return event == "frame" && !loading.empty() && generation == loading;
      });
}

std::optional<Clock::time_point> ProgramUnderTest::waitForReadyPlayer() {
  return waitForLine(Clock::time_point(), [](const std::string& event, const std::string& generation) {
    return event == "movie-loaded" && generation == "1";
  });
}

Session::Session() {
  if (!std::getenv("DISPLAY")) return;
  display = XOpenDisplay(nullptr);
  // The program's windows come and go while the tree is searched: a window gone between
  // two requests is no error here.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // Without a compositor under Xvfb the web view draws without accelerated compositing.
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
  // array.
  char pattern[] = "/tmp/quillora-windowbench-XXXXXX";
  if (mkdtemp(pattern)) root = pattern;
}

Session::~Session() {
  if (display) XCloseDisplay(display);
  std::error_code ignored;
  if (!root.empty()) fs::remove_all(root, ignored);
}

bool Session::ready() const {
  return display && !root.empty() && fs::exists(programPath());
}

Session& session() {
  static Session instance;
  return instance;
}

void measureStartUp(benchmark::State& state, const fs::path& home, bool untilAnswering) {
  Session& bench = session();
  const std::string title = "Quillora: Untitled";
  static std::set<fs::path> seenBefore;
  // Repetitions call this function again with the same home, and the insertion succeeds only the
  // first time, so there is one unmeasured start per home. That program is stopped at the end of
  // the block, before a measured one starts.
  if (bench.ready() && seenBefore.insert(home).second) {
    ProgramUnderTest first(home);
    first.start("");
    first.waitForWindow(bench.display, title);
  }
  for (auto _ : state) {
    if (!bench.ready()) {
      state.SkipWithError("no display or no program");
      return;
    }
    ProgramUnderTest program(home);
    const auto started = program.start("");
    const auto shown = program.waitForWindow(bench.display, title);
    if (!shown) {
      state.SkipWithError("no main window within 60 s");
      return;
    }
    if (!untilAnswering) {
      state.SetIterationTime(seconds(*shown - started));
      continue;
    }
    const auto answered = program.waitForAnswer(bench.display);
    if (!answered) {
      state.SkipWithError("the main window did not answer within 60 s");
      return;
    }
    // If the window shows after 1.2 s and answers after 1.5 s, the iteration time is 1.5 and the
    // counter 1.2. Stopping the program comes later and is not in either figure.
    state.SetIterationTime(seconds(*answered - started));
    state.counters["shown"] = seconds(*shown - started);
  }
}

}  // namespace quillora::bench
