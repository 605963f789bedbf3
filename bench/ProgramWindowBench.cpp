// The benchmark library checks that every repetition ran its iteration: a repetition is
// only ever skipped from inside the loop, with the reason.
//
// The waits a person meets in the real program window, under xvfb-run: from the program's
// start to its main window "Quillora: Untitled" on screen, and from the Preview command
// (Ctrl+P, typed through xdotool) to the first drawn frame of the new movie, for a
// project of three items: the first preview of a session, asked for as soon as the window
// shows or once the player is ready, and the later ones. The program reports the frame in the file
// QUILLORA_TIMING_LOG names, on the same monotonic clock as this benchmark.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ProgramUnderTest.h"

namespace {

using namespace quillora::bench;

// From the start to the main window on screen.
void programStartUp(benchmark::State& state) {
  measureStartUp(state, session().root / "start", false);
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
