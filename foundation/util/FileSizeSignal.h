#pragma once

namespace quillora {

// A write past the file-size limit (a shell's ulimit, a quota) raises SIGXFSZ, whose
// default ends the process at once: no report, the temporary file left, unsaved work lost.
// Ignored, the write fails with EFBIG instead, and the writer reports it and cleans up as
// after any failed write. Programs call this first thing; a library leaves the signal to
// its host.
void ignoreFileSizeSignal();

}  // namespace quillora
