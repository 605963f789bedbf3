// The time from a preview command to the page's report of the movie's first drawn frame,
// under xvfb-run: the first preview of a new preview window (the page and the player still
// loading) and the later ones (the player loaded). A later preview must stay under 1 s on
// the 2-core test machine.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/FlashPreviewWindow.h"
#include "app/PlayerEngineOptions.h"
#include "app/PreviewRunner.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/PathString.h"

namespace {

using namespace quillora;
using Clock = std::chrono::steady_clock;

// The window system, the document and the one preview window all previews share.
struct PreviewSetUp {
  bool ready = false;
  TextDocument document;
  std::unique_ptr<FlashPreviewWindow> window;
  std::unique_ptr<PreviewRunner> runner;

  PreviewSetUp() {
    if (!std::getenv("DISPLAY")) return;
    // Without a compositor under Xvfb the web view draws without accelerated compositing.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    // The player runs as in the program.
    setPlayerEngineOptions();
    static int argc = 1;
    static char name[] = "quillora_bench";
    static char* argv[] = {name, nullptr};
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) return;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const std::string folder = "_quillora-previewbench-" + std::to_string(getpid());
    if (!createTempSubfolder(folder.c_str())) return;
    EffectRegistry::instance().clear();
    EffectRegistry::instance().build();  // new items start with "[None]"
    document.setMovieSize(550, 400);
    for (int i = 0; i < 5; ++i) {
      auto item = std::make_unique<TextItem>();
      item->setText("Preview line " + std::to_string(i + 1));
      item->font().font.setFaceName("Arial");
      item->font().font.setSize(32);
      item->setY(20 + i * 60);
      document.insertItem(std::move(item), document.itemCount());
    }
    window = std::make_unique<FlashPreviewWindow>();
    // The player starts here and is still loading during the first preview.
    if (!window->create(AppModule::instance(), nullptr) || !window->startPlayer()) return;
    runner = std::make_unique<PreviewRunner>(document, *window);
    ready = true;
  }

  // Runs a preview and waits for its first drawn frame; false after 30 s without one.
  bool previewAndWait() {
    runner->previewAll();
    const int generation = window->loadedGeneration();
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (window->drawnGeneration() != generation) {
      if (Clock::now() > deadline) return false;
      wxTheApp->ProcessPendingEvents();
      wxYield();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

// Left to the end of the process: the window system is never shut down here, so the
// windows must not be torn down after it at exit.
PreviewSetUp& setUp() {
  static PreviewSetUp* instance = new PreviewSetUp;
  return *instance;
}

void manualTime(benchmark::State& state, bool (PreviewSetUp::*run)()) {
  PreviewSetUp& preview = setUp();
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
