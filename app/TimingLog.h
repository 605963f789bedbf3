#pragma once
#include <string>

namespace quillora {

// When QUILLORA_TIMING_LOG names a file, the moments a person waits for (the main window
// on screen, the player started, a preview's first frame) are appended to it, one a line:
// the monotonic clock in nanoseconds and the event. The start-up and preview benchmarks
// and the tests that drive the program read it; without the variable nothing is written.
void logTiming(const std::string& event);

}  // namespace quillora
