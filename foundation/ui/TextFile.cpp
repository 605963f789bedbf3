/*
 * Writes text through a C++ stream laid over the C file that file_ holds. Closing flushes the
 * stream first and commits the file only if all of it was written; otherwise the file is
 * abandoned.
 */
#include "foundation/ui/TextFile.h"

#include <stdio.h>

#include <cerrno>

#include "foundation/util/WriteError.h"

namespace quillora {

TextFile::~TextFile() {
  close();
}

bool TextFile::create(const PathString& path, const FileCreateInfo* /*info*/, bool overwrite) {
  close();
  path_.clear();
  if (path.empty()) return false;
  if (!file_.open(path.toAbsolute().str(), overwrite)) {
    noteWriteError(file_.error());
    return false;
  }
  buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(file_.file(), std::ios::out, BUFSIZ);
  stream_.rdbuf(buffer_.get());
  stream_.clear();
  path_ = path;
  return true;
}

bool TextFile::close() {
  if (!file_.isOpen()) return true;
  // A failed stream makes no further calls: the write that failed left its error.
  bool written = stream_.good();
  if (written) {
    // Zeroed so that an error noted below comes from this flush.
    errno = 0;
    written = stream_.flush().good();
  }
  if (!written) noteWriteError(errno);
  // The stream lets go of the buffer before it is freed, and the buffer goes before file_ finishes
  // with the C file beneath it.
  stream_.rdbuf(nullptr);
  buffer_.reset();
  stream_.clear();
  if (written && file_.commit()) return true;
  if (written) noteWriteError(file_.error());
  file_.abandon();
  stream_.setstate(std::ios::failbit);
  return false;
}

}  // namespace quillora
