#pragma once
// The stored effect movies ("XDAS"), drawn at build time by generator/GenerateXdas.cpp.
#include <span>

#include "foundation/util/ResourceData.h"

namespace quillora {

// Under the program's ids.
std::span<const ResourceEntry> storedMovieRows();
// The same movies under the plug-in library's ids, for the table it registers as its
// module's resources.
std::span<const ResourceEntry> pluginStoredMovieRows();

}  // namespace quillora
