#include "foundation/ui/HelpFile.h"

namespace quillora {

namespace {
PathString& storedPath() {
  static PathString path;
  return path;
}
}  // namespace

bool setHelpFilePath(const PathString& path) {
  storedPath() = path;
  return true;
}

const PathString& helpFilePath() {
  return storedPath();
}

bool showHelp() {
  const PathString absolute = storedPath().toAbsolute();
  if (!absolute.empty()) absolute.shellOpen();
  return true;
}

}  // namespace quillora
