#include "foundation/util/WriteError.h"

#include <cerrno>

namespace quillora {

namespace {

thread_local int noted = 0;
thread_local WriteRefusal refused;

// The errors a user can meet while saving, each with the sentence that explains it.
struct Reason {
  int error;
  uint32_t textId;
};
// EAGAIN is another program's lock on the file.
constexpr Reason kReasons[] = {
    {ENOSPC, 61570}, {EDQUOT, 61571}, {EROFS, 61572},   {EACCES, 61573}, {EPERM, 61573},
    {EFBIG, 61574},  {EISDIR, 61575}, {ENOTDIR, 61576}, {ENOENT, 61577}, {ENAMETOOLONG, 61578},
    {EIO, 61579},    {EEXIST, 61580}, {ETXTBSY, 61581}, {EBUSY, 61581},  {EAGAIN, 61581},
    {EMFILE, 61582}, {ENFILE, 61582}, {ENXIO, 61677},
};

}  // namespace

void clearWriteError() {
  noted = 0;
  refused = {};
}

void noteWriteError(int error) {
  if (noted == 0 && refused.textId == 0) noted = error;
}

int lastWriteError() {
  return noted;
}

void noteWriteRefusal(uint32_t textId, int32_t count) {
  if (noted == 0 && refused.textId == 0) refused = {textId, count};
}

WriteRefusal lastWriteRefusal() {
  return refused;
}

uint32_t writeErrorReasonId(int error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error) return reason.textId;
  }
  return 0;
}

}  // namespace quillora
