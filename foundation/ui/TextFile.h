#pragma once
#include <ext/stdio_filebuf.h>
#include <memory>
#include <ostream>

#include "foundation/ui/NewFile.h"
#include "foundation/util/PathString.h"
#include "foundation/util/ReplacingFile.h"

namespace quillora {

// An output text file (the published HTML page, for one). The text replaces the target
// through ReplacingFile only when the whole text has been written: a failed write never
// destroys the file that was there before.
class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  // Closes (and so completes) a file that is still open.
  virtual ~TextFile();

  // False when the path is empty or a folder, when a file exists there and overwriting
  // is not allowed, or when the temporary file can't be made. A file still open from an
  // earlier create is closed first.
  virtual bool create(const PathString& path, const FileCreateInfo* info, bool overwrite);
  // Ends the file: on success the written text takes the path's place. False, with the
  // stream marked failed and the previous file left as it was, when a write or the
  // replacement failed. True when nothing was open.
  virtual bool close();

  std::ostream& stream() { return stream_; }
  bool isOpen() const { return file_.isOpen(); }
  const PathString& path() const { return path_; }

 private:
  ReplacingFile file_;
  // The stream's buffer on the temporary's C stream, which it leaves open.
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;
  std::ostream stream_{nullptr};
  PathString path_;
};

}  // namespace quillora
