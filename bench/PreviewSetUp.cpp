/*
 * Starts wxWidgets by hand, fills a small document and opens one preview window, so that benchmark
 * code can ask for previews and time them. No main loop runs here, so a wait has to pump the
 * events itself through runEventsFor. The set-up can stop at several steps; ready then stays
 * false, and previewAndWait must not be called because there is no runner.
 */
#include "PreviewSetUp.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "app/PlayerEngineOptions.h"
#include "engine/EffectRegistry.h"
#include "engine/TextItem.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/PathString.h"
#include "foundation/util/TempSubfolder.h"

namespace quillora::bench {

using Clock = std::chrono::steady_clock;

PreviewSetUp::PreviewSetUp() {
  if (!std::getenv("DISPLAY")) return;
  // Without a compositor under Xvfb the web view draws without accelerated compositing.
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  // The player runs as in the program.
  setPlayerEngineOptions();
  // wxEntryStart takes argc by reference and argv as writable strings; being static, they last as
  // long as the window system that was given them.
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

// Notes the generation loaded by this preview and pumps events until the drawn generation equals
// it, so a frame left from an earlier preview does not end the wait.
bool PreviewSetUp::previewAndWait() {
  runner->previewAll();
  const int generation = window->loadedGeneration();
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (window->drawnGeneration() != generation) {
    if (Clock::now() > deadline) return false;
    runEventsFor(std::chrono::milliseconds(1));
  }
  return true;
}

PreviewSetUp& previewSetUp() {
  static PreviewSetUp* instance = new PreviewSetUp;
  return *instance;
}

// Pumps at least once, even for a zero or negative time, which a caller counting down to a fixed
// moment can pass. The short sleep keeps the wait from taking a whole core.
void runEventsFor(Clock::duration time) {
  const auto end = Clock::now() + time;
  do {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (Clock::now() < end);
}

}  // namespace quillora::bench
