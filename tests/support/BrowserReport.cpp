/*
 * Names a report path in a fresh temporary folder and later hands it to a shell script to
 * interpret; the destructor deletes the folder, so failure() must be called before then.
 */
#include "BrowserReport.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "TestSupport.h"

namespace quillora::test {

BrowserReport::BrowserReport() {
  static std::atomic<int> made{0};
  // A folder of its own: the wrapper leaves its browsers' error output beside the report.
  folder_ = std::filesystem::temp_directory_path() /
            ("quillora-browser-" + std::to_string(getpid()) + "-" + std::to_string(++made));
  std::error_code ignored;
  // Process ids get reused, so a folder of this name may remain from an earlier run.
  std::filesystem::remove_all(folder_, ignored);
  std::filesystem::create_directories(folder_, ignored);
  // Only named here, not created.
  file_ = folder_ / "report";
}

BrowserReport::~BrowserReport() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string BrowserReport::failure() const {
  const std::filesystem::path reader =
      std::filesystem::path(QUILLORA_TEST_SUPPORT_FOLDER) / "browser-failure.sh";
  // The script's exit code is dropped; only its output counts.
  return runTool("sh " + shellQuoted(reader.string()) + " " + shellQuoted(file_.string()), 30).output;
}

}  // namespace quillora::test
