#include "app/PreviewFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/util/UniqueTempFile.h"

namespace quillora {

namespace {

// Removes the folder at the program's end.
struct MadeFolder {
  std::string path;
  ~MadeFolder() { remove(); }
  void remove() {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    path.clear();
  }
};

MadeFolder& madeFolder() {
  static MadeFolder folder;
  return folder;
}

bool isOurFolder(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

}  // namespace

PathString previewFolder() {
  MadeFolder& made = madeFolder();
  if (!made.path.empty() && isOurFolder(made.path)) return PathString(made.path);
  made.path.clear();
  // The private folder is checked (and made) by the temporary path itself.
  PathString stem;
  if (!stem.setTempFilePath("preview", true)) return {};
  // The process id tells a later start whether the folder's program still runs; mkdtemp
  // makes the name unique and the folder ours alone (0700).
  std::string pattern = ownedTempPattern(stem);
  if (!mkdtemp(pattern.data())) return {};
  made.path = pattern;
  return PathString(made.path);
}

PathString previewFilePath(const char* name) {
  PathString folder = previewFolder();
  if (folder.empty()) return {};
  return PathString(std::string(folder) + "/" + name);
}

void removePreviewFolder() {
  madeFolder().remove();
}

}  // namespace quillora
