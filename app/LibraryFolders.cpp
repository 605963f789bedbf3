#include "app/LibraryFolders.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/util/ChildProcess.h"
#include "foundation/util/OwnEnvironment.h"
#include "foundation/util/OwnPlace.h"
#include "foundation/util/RuntimeSymbol.h"
#include "foundation/util/TempSubfolder.h"
#include "foundation/util/UniqueTempFile.h"
#include "foundation/util/UserFolders.h"

namespace quillora {

namespace {

namespace fs = std::filesystem;

enum class Kind { kConfig, kData, kCache };

struct LibraryBase {
  Kind kind;
  const char* variable;
  const char* belowHome;
  // Its folder inside this run's private folder.
  const char* privateName;
};

constexpr LibraryBase kBases[] = {
    {Kind::kConfig, "XDG_CONFIG_HOME", ".config", "config"},
    {Kind::kData, "XDG_DATA_HOME", ".local/share", "data"},
    {Kind::kCache, "XDG_CACHE_HOME", ".cache", "cache"},
};

// Nothing can be made below it: where no private folder can be had, the libraries keep
// nothing rather than keep it in another user's folder.
constexpr const char* kNowhere = "/dev/null";

struct State {
  std::string folder;
  std::vector<FolderNotUsed> notUsed;
};

State& state() {
  static State kept;
  return kept;
}

// The folder below the base the libraries use: judged whole, the base with it. The base
// alone judges as much where that folder does not exist yet.
fs::path libraryFolder(const LibraryBase& base, const fs::path& folder, const std::string& programName) {
  if (base.kind == Kind::kConfig) return folder / "gtk-3.0";
  return programName.empty() ? folder : folder / programName;
}

// This run's folder for the base's files, made now; kNowhere when it cannot be made.
std::string privateFolder(const LibraryBase& base) {
  State& kept = state();
  if (kept.folder.empty()) {
    if (!createTempSubfolder("_quillora")) return kNowhere;
    // Named with the process's id, so a start after a run that was killed removes it.
    std::string pattern = ownedTempPattern(tempSubfolder().str() + "/libraries");
    if (!mkdtemp(pattern.data())) return kNowhere;
    kept.folder = pattern;
  }
  const std::string folder = kept.folder + "/" + base.privateName;
  struct stat info;
  if (mkdir(folder.c_str(), 0700) != 0 && (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
    return kNowhere;
  return folder;
}

// Has GLib, which keeps the first value it reads, take the folder for the web engine's
// cache, while the variable itself stays the person's for everything else that reads it
// (the font and graphics libraries, and the web engine's own processes, keep their caches
// where the person keeps them).
void giveGlibTheCacheFolder(const std::string& folder) {
  const auto cacheFolder = runtimeSymbol<const char* (*)()>("g_get_user_cache_dir");
  if (!cacheFolder) return;
  const char* before = std::getenv("XDG_CACHE_HOME");
  const std::string person = before ? before : "";
  setenv("XDG_CACHE_HOME", folder.c_str(), 1);
  cacheFolder();
  if (before)
    setenv("XDG_CACHE_HOME", person.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace

void keepLibraryFoldersOwn(const std::string& programName) {
  for (const LibraryBase& base : kBases) {
    const fs::path folder = userBaseFolder(base.variable, base.belowHome);
    const fs::path used = libraryFolder(base, folder, programName);
    // The libraries open the base by name, later: one missing now is made the person's own
    // first and judged as made, or another user could make it in between. One that cannot
    // be made is no place of the person's either.
    OwnPlace place;
    const bool own = !folder.empty() && place.make(folder.string()) && place.folder(used.string());
    if (own) {
      if (base.kind == Kind::kCache) giveGlibTheCacheFolder(privateFolder(base));
      continue;
    }
    const std::string instead = privateFolder(base);
    if (!place.foreign().empty())
      state().notUsed.push_back({used.string(), place.refusal(), instead == kNowhere ? "" : state().folder});
    overrideOwnVariable(base.variable, instead.c_str());
  }
}

const std::vector<FolderNotUsed>& libraryFoldersNotUsed() {
  return state().notUsed;
}

void removeLibraryFolders() {
  State& kept = state();
  if (kept.folder.empty()) return;
  // The web engine's helpers (its network process) outlive the toolkit and write the last
  // of a page's storage into the folder as they end, after it was removed: they go first.
  endChildrenNamed("WebKit");
  std::error_code ignored;
  fs::remove_all(kept.folder, ignored);
  kept.folder.clear();
}

}  // namespace quillora
