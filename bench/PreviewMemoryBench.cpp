// The memory of the preview's web process over a long preview, under xvfb-run: a movie of
// three items with an effect that loops for ever, left in the Preview window for an hour
// (QUILLORA_MEMORY_MINUTES minutes when set). Every minute it prints the resident memory
// of the web processes and of the program; the counters are the first and last figures of
// the web processes, their smallest and largest after the first minute. Run it on its own
// (its name keeps out of the preview benchmarks' filter, "Preview"):
//   xvfb-run build/release/bench/quillora_bench --benchmark_filter=Memory
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PreviewSetUp.h"
#include "engine/EffectRegistry.h"
#include "engine/MovieSettings.h"
#include "engine/TextItem.h"

namespace {

using namespace quillora;
using namespace quillora::bench;
namespace fs = std::filesystem;

// Kilobytes of a /proc status field ("VmRSS:   1234 kB"); 0 when there is none.
long statusKilobytes(const fs::path& status, const std::string& field) {
  std::ifstream in(status);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  }
  return 0;
}

// The resident megabytes of this process's web processes (the engine's content processes
// are its children).
double webProcessMegabytes() {
  long kilobytes = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const fs::path status = entry.path() / "status";
    std::ifstream in(status);
    std::string name;
    if (!(in >> name >> name) || name.rfind("WebKitWebProces", 0) != 0) continue;
    if (statusKilobytes(status, "PPid") != long(getpid())) continue;
    kilobytes += statusKilobytes(status, "VmRSS");
  }
  return kilobytes / 1024.0;
}

double ownMegabytes() {
  return statusKilobytes("/proc/self/status", "VmRSS") / 1024.0;
}

int minutesToRun() {
  const char* set = std::getenv("QUILLORA_MEMORY_MINUTES");
  const int minutes = set ? std::atoi(set) : 0;
  return minutes > 0 ? minutes : 60;
}

void webProcessMemoryOverALongLoop(benchmark::State& state) {
  PreviewSetUp& preview = previewSetUp();
  if (!preview.ready) {
    state.SkipWithError("no display, web view or player files");
    return;
  }
  TextDocument document;
  document.setMovieSize(320, 240);
  document.movieSettings().setLoopMode(MovieSettings::kLoopForever);
  const char* lines[] = {"First line", "Second line", "Third line"};
  for (int i = 0; i < 3; ++i) {
    auto item = std::make_unique<TextItem>();
    item->setText(lines[i]);
    item->font().font.setFaceName("Arial");
    item->font().font.setSize(24);
    item->setY(20 + i * 40);
    if (const TextEffect* effect = EffectRegistry::instance().findEntrance("Ball"))
      item->setEffect(effect->clone());
    document.insertItem(std::move(item), document.itemCount());
  }
  PreviewRunner runner(document, *preview.window);
  const int minutes = minutesToRun();
  for (auto _ : state) {
    runner.previewAll();
    runEventsFor(std::chrono::seconds(5));
    const double first = webProcessMegabytes();
    double last = first, smallest = 0, largest = 0;
    std::fprintf(stderr, "minute 0: web process %.0f MB, program %.0f MB\n", first, ownMegabytes());
    // Each sample a minute after the one before, as the clock has it.
    const auto start = std::chrono::steady_clock::now();
    for (int minute = 1; minute <= minutes; ++minute) {
      runEventsFor(start + std::chrono::minutes(minute) - std::chrono::steady_clock::now());
      last = webProcessMegabytes();
      smallest = minute == 1 ? last : std::min(smallest, last);
      largest = std::max(largest, last);
      std::fprintf(stderr, "minute %d: web process %.0f MB, program %.0f MB\n", minute, last, ownMegabytes());
    }
    state.counters["webFirstMB"] = first;
    state.counters["webLastMB"] = last;
    state.counters["webSmallestMB"] = smallest;
    state.counters["webLargestMB"] = largest;
    state.counters["minutes"] = minutes;
  }
}

BENCHMARK(webProcessMemoryOverALongLoop)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
