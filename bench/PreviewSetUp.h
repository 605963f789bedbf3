// The window system and the one preview window that every preview benchmark of a run
// shares (a web view's scheme is registered once per process), under xvfb-run.
#pragma once
#include <chrono>
#include <memory>

#include "app/FlashPreviewWindow.h"
#include "app/PreviewRunner.h"
#include "engine/TextDocument.h"

namespace quillora::bench {

// The window system, a document of five lines and the preview window.
struct PreviewSetUp {
  bool ready = false;
  TextDocument document;
  std::unique_ptr<FlashPreviewWindow> window;
  std::unique_ptr<PreviewRunner> runner;

  PreviewSetUp();
  // Runs a preview and waits for its first drawn frame; false after 30 s without one.
  bool previewAndWait();
};

// Made on first use and left to the end of the process: the window system is never shut
// down here, so the windows must not be torn down after it at exit.
PreviewSetUp& previewSetUp();

// Lets the window system and the preview window run for the time.
void runEventsFor(std::chrono::steady_clock::duration time);

}  // namespace quillora::bench
