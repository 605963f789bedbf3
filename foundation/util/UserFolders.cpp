#include "foundation/util/UserFolders.h"

#include <cstdlib>

namespace quillora {

std::filesystem::path userBaseFolder(const char* variable, const char* belowHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / belowHome;
  return {};
}

}  // namespace quillora
