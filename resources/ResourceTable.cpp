// The program's embedded resources: {type name, id, bytes}. Movie pieces ("XDAS"), FLA
// pieces ("XDAF"), projector stubs and pictures are added here as byte arrays, most of
// them generated at build time.
#include <vector>

#include "foundation/util/ResourceData.h"
#include "resources/StoredMovies.h"

namespace quillora {

std::span<const ResourceEntry> resourceTableRows() {
  static const std::vector<ResourceEntry> rows = [] {
    std::vector<ResourceEntry> all = {};
    const std::span<const ResourceEntry> movies = storedMovieRows();
    all.insert(all.end(), movies.begin(), movies.end());
    const std::span<const ResourceEntry> icons = storedIconRows();
    all.insert(all.end(), icons.begin(), icons.end());
    return all;
  }();
  return rows;
}

}  // namespace quillora
