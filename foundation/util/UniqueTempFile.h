#pragma once
#include "foundation/util/PathString.h"

namespace quillora {

// Makes a new empty file of this run's own in the private temporary subfolder, named after
// the name with a unique part before its extension ("movie.dat" becomes
// "movie-Ab12Cd.dat"), created exclusively so that no other program (or export) is handed
// the same file. The caller removes it. False, with the path emptied, when no file can be
// made.
bool createUniqueTempFile(const char* name, PathString& path);

}  // namespace quillora
