#pragma once
// Gives the running test process a temporary subfolder of its own, so that compressed
// movies inflated by tests running side by side never share "_xxswfxx__.bin".
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/util/PathString.h"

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
  // Where a compressed movie is inflated while it is read.
  PathString inflatedMovie() const {
    PathString path;
    path.setTempFilePath("_xxswfxx__.bin", true);
    return path;
  }

 private:
  bool ready_ = false;
  std::string folder_;
};

}  // namespace quillora::test
