#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quillora {

// Why the last write of a file failed. The writers answer true or false; on the way they
// note the system's error here, so that the message reporting the failure can say why.
// Each thread keeps its own. The first error noted since the last clear is kept: what
// fails after it (closing, removing the partial file) follows from it.
void clearWriteError();
// An error of 0 is ignored.
void noteWriteError(int error);
// 0 when nothing was noted since the last clear.
int lastWriteError();

// The string-table id of the sentence that explains the error to a user; 0 for an error
// without one of its own (the message then gives the system's own words).
uint32_t writeErrorReasonId(int error);

// A write the program refused itself before anything was replaced, because what was to be
// written does not fit its format, because a file it needed could not be read (see
// noteReadFailure), or because its name is a link it does not follow (WriteTarget.h): the
// string-table sentence that says so, the number its "%d" shows and the names its "%s"
// show, in order. Kept like an error (the first one noted since the last clear counts,
// whichever kind it is) and shown by the message in its place.
struct WriteRefusal {
  uint32_t textId = 0;
  int32_t count = 0;
  // Paths and user names, as the system gives them (UTF-8).
  std::vector<std::string> names;
};
// A text id of 0 is ignored.
void noteWriteRefusal(uint32_t textId, int32_t count);
void noteWriteRefusal(const WriteRefusal& refusal);
// A text id of 0 when nothing was refused since the last clear.
WriteRefusal lastWriteRefusal();

}  // namespace quillora
