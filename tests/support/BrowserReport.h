#pragma once
// What the tests' browser wrapper (quick-chromium.sh) wrote of how its browsers ended, for
// telling a browser that died from a movie that failed.
#include <filesystem>
#include <string>

namespace quillora::test {

// A file for the wrapper to write to (QUILLORA_BROWSER_REPORT), removed with the object,
// with what the wrapper left beside it. The reading is browser-failure.sh's, which the
// tests' shell scripts use too.
class BrowserReport {
 public:
  BrowserReport();
  ~BrowserReport();
  BrowserReport(const BrowserReport&) = delete;
  BrowserReport& operator=(const BrowserReport&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // Why a browser of the run failed the harness: one that ended other than by a clean
  // exit (a crash, a signal, a failed start), or one that never ended (the tool killed
  // it when it stopped answering); its last lines of error output follow. Empty when
  // every browser ended cleanly, or none started.
  std::string failure() const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace quillora::test
