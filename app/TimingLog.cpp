#include "app/TimingLog.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace quillora {

void logTiming(const std::string& event) {
  static const char* const path = std::getenv("QUILLORA_TIMING_LOG");
  if (!path || !*path) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Opened for each line, which is rare: a reader sees every line as soon as it is written.
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%lld %s\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                 event.c_str());
    std::fclose(file);
  }
}

}  // namespace quillora
