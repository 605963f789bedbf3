// The time from a preview command to the page's report of the movie's first drawn frame,
// under xvfb-run: the first preview of a new preview window (the page and the player still
// loading) and the later ones (the player loaded). A later preview must stay under 1 s on
// the 2-core test machine.
#include <benchmark/benchmark.h>

#include <chrono>

#include "PreviewSetUp.h"

namespace {

using namespace quillora::bench;
using Clock = std::chrono::steady_clock;

void manualTime(benchmark::State& state, bool (PreviewSetUp::*run)()) {
  PreviewSetUp& preview = previewSetUp();
  if (!preview.ready) {
    state.SkipWithError("no display, web view or player files");
    return;
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!(preview.*run)()) {
      state.SkipWithError("no first frame within 30 s");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}

// Right after the window is created: the page and the player load during this preview.
void firstPreview(benchmark::State& state) {
  manualTime(state, &PreviewSetUp::previewAndWait);
}
BENCHMARK(firstPreview)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void laterPreview(benchmark::State& state) {
  manualTime(state, &PreviewSetUp::previewAndWait);
}
BENCHMARK(laterPreview)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
