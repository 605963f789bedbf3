// The library carries its stored effect movies compiled in, under ids of its own. A module's
// resources are found by the module's file name, so while the library is loaded its movies
// are registered under the file it was loaded from: spelled as loaded (made absolute) and
// with links resolved, since a host may name it either way.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/util/PathString.h"
#include "foundation/util/ResourceModule.h"
#include "resources/StoredMovies.h"

namespace quillora {

namespace {

class LibraryResources {
 public:
  LibraryResources() {
    Dl_info info{};
    if (dladdr(static_cast<const void*>(this), &info) == 0 || info.dli_fname == nullptr) return;
    std::error_code error;
    const std::filesystem::path loaded = std::filesystem::absolute(info.dli_fname, error).lexically_normal();
    if (error) return;
    paths_.push_back(loaded.string());
    const std::filesystem::path resolved = std::filesystem::canonical(loaded, error);
    if (!error && resolved != loaded) paths_.push_back(resolved.string());
    for (const PathString& path : paths_) registerResourceModule(path, pluginStoredMovieRows());
  }

  ~LibraryResources() {
    for (const PathString& path : paths_) unregisterResourceModule(path);
  }

  LibraryResources(const LibraryResources&) = delete;
  LibraryResources& operator=(const LibraryResources&) = delete;

 private:
  std::vector<PathString> paths_;
};

const LibraryResources libraryResources;

}  // namespace

}  // namespace quillora
