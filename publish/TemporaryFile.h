#pragma once
#include "foundation/util/PathString.h"

namespace quillora {

// A file a publishing step makes in the private temporary folder: deleted when the step
// ends, whether it succeeded or not. An empty path (nothing made) deletes nothing.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { path.deleteFile(); }

  PathString path;
};

}  // namespace quillora
