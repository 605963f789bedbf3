#pragma once
#include <chrono>
#include <thread>
// Starts the user interface once for the tests that need one (they run under Xvfb) and
// shuts it down when the test program ends.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>

#include "support/TestSupport.h"

namespace quillora::test {

class WxEnvironment : public ::testing::Environment {
 public:
  static bool start() {
    static bool started = [] {
      if (!std::getenv("DISPLAY")) return false;
      static int argc = 1;
      static char name[] = "tests_foundation";
      static char* argv[] = {name, nullptr};
      // The shared Xvfb can refuse a connection for a moment while many test programs
      // start at once: try a few times (more on a busy machine) before giving up.
      for (int attempt = 0; attempt < 5 * loadFactor(); ++attempt) {
        // Messages go to the error stream: a GUI log would show what a failed attempt
        // reported in a modal box once the next attempt starts, and nobody closes it.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxApp::SetInstance(new wxApp);
        if (wxEntryStart(argc, argv)) {
          // The start puts a GUI log in place: a message logged by any test (an image
          // that cannot be saved, say) would then wait in a modal box at the end of the
          // program, which nobody closes.
          delete wxLog::SetActiveTarget(new wxLogStderr);
          running() = true;
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      return false;
    }();
    return started;
  }
  void TearDown() override {
    if (running()) wxEntryCleanup();
    running() = false;
  }

 private:
  static bool& running() {
    static bool value = false;
    return value;
  }
};

// Every test program with window tests ends the user interface once, after its last test.
inline ::testing::Environment* const kWxEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace quillora::test

// Skips the test when there is no display at all; the test command always provides one.
#define QUILLORA_NEEDS_UI()                                                         \
  do {                                                                              \
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)"; \
    ASSERT_TRUE(::quillora::test::WxEnvironment::start());                          \
  } while (0)
