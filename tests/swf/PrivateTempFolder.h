#pragma once
// Gives the running test process a temporary subfolder of its own, so that compressed
// movies inflated by tests running side by side never meet.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/util/PathString.h"
#include "foundation/util/TempSubfolder.h"

namespace quillora::test {

class PrivateTempFolder {
 public:
  PrivateTempFolder() {
    const std::string name = "_quillora-swftest-" + std::to_string(getpid());
    ready_ = createTempSubfolder(name.c_str());
    folder_ = tempSubfolder().str();
  }
  ~PrivateTempFolder() {
    std::error_code ignored;
    if (ready_) std::filesystem::remove_all(folder_, ignored);
    resetTempSubfolder();
  }
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

  bool ready() const { return ready_; }
  // The plain copy a read of a compressed movie is making ("_xxswfxx__-<pid>-XXXXXX.bin"), or
  // an empty path (which exists not) when there is none.
  PathString inflatedMovie() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("_xxswfxx__-") && name.ends_with(".bin")) return PathString(entry.path().string());
    }
    return PathString();
  }

 private:
  bool ready_ = false;
  std::string folder_;
};

}  // namespace quillora::test
