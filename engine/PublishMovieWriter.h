#pragma once
#include "foundation/util/PathString.h"

namespace quillora {

// The publish settings' SWF writer for a document (user is the TextDocument): the whole
// project exported to the path, on the minimum stage for publishing when minimumStage is
// 1. Says whether the export succeeded.
bool writeMovieCallback(const PathString& path, int minimumStage, void* document);

}  // namespace quillora
