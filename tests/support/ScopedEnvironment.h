#pragma once
// Environment variables set for one test and put back afterwards, so that settings and
// desktop files go to the test's own folders and never to the user's.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

namespace quillora::test {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// $XDG_CONFIG_HOME and $XDG_DATA_HOME in the running test's scratch folder.
class ScopedXdgFolders {
 public:
  ScopedXdgFolders() : root_(scratchFolder()) {
    environment_.set("XDG_CONFIG_HOME", config().string());
    environment_.set("XDG_DATA_HOME", data().string());
  }
  std::filesystem::path root() const { return root_; }
  std::filesystem::path config() const { return root_ / "config"; }
  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path settingsFile() const { return config() / "quillora" / "quillora.conf"; }
  ScopedEnvironment& environment() { return environment_; }

 private:
  std::filesystem::path root_;
  ScopedEnvironment environment_;
};

}  // namespace quillora::test
