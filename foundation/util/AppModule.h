#pragma once
#include <filesystem>

namespace quillora {

// The process-wide record of the running program. Where a module handle would identify
// the executable whose resources dialogs are made from, the executable's path does: the
// resources themselves are compiled in.
class AppModule {
 public:
  static AppModule& instance();

  // With flag 0 records the running executable. Reports false, as start-up expects.
  bool init(int flag);
  const std::filesystem::path& executable() const { return executable_; }

 private:
  AppModule() = default;
  std::filesystem::path executable_;
};

}  // namespace quillora
