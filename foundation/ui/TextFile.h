#pragma once
#include <fstream>

#include "foundation/ui/NewFile.h"
#include "foundation/util/PathString.h"

namespace quillora {

// An output text file (the published HTML page, for one). The text is written to a
// temporary file beside the target, which replaces the target only when the whole text
// has been written: a failed write never destroys the file that was there before.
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

  std::ofstream& stream() { return stream_; }
  bool isOpen() const { return stream_.is_open(); }
  const PathString& path() const { return path_; }

 private:
  void discardTemporary();

  std::ofstream stream_;
  PathString path_;
  PathString temporary_;
  bool overwrite_ = false;
};

}  // namespace quillora
