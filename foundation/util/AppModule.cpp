/*
 * Keeps one process-wide record of the running executable's path, which init reads from Linux's
 * /proc when given flag 0.
 */
#include "foundation/util/AppModule.h"

#include <system_error>

namespace quillora {

AppModule& AppModule::instance() {
  static AppModule module;
  return module;
}

bool AppModule::init(int flag) {
  if (flag == 0) {
    std::error_code error;
    executable_ = std::filesystem::read_symlink("/proc/self/exe", error);
  }
  return false;
}

}  // namespace quillora
