#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fla/CompoundFileWriter.h"
#include "fla/FlaFormat.h"
#include "foundation/util/ReplacingFile.h"

namespace quillora {

class FlaDocument;

// Why a save failed, for whoever tells the user.
struct FlaWriteFailure {
  enum class Kind {
    // The file exists and replacing it was not asked for; callers asked for that, so
    // nothing needs to be shown.
    Exists,
    // The file (or its folder) cannot be opened for writing, or another program holds a
    // lock on it: the "locked" message.
    AccessDenied,
    // Anything else: the compound file could not be set up, written or moved into place.
    WriteFailed,
  };
  // String-table ids of the error box (caption "Error", and the access-denied text).
  static constexpr uint32_t kCaptionId = 1;
  static constexpr uint32_t kAccessDeniedTextId = 2;
  static constexpr const char* kCaption = "Error";
  static constexpr const char* kAccessDeniedText =
      "Access denied because another caller has the file open and  locked.";

  Kind kind = Kind::WriteFailed;
  // The file the failure concerns, and what the system said (empty when nothing).
  std::string path;
  std::string detail;
};

using FlaFailureReporter = std::function<void(const FlaWriteFailure&)>;

// Writes a finished document as an OLE compound file: one stream per page, per library
// symbol and per media item, and the index "Contents". The file replaces the target
// through ReplacingFile when the writer is committed, so a failed save never loses the
// file that was there. The streams are kept until then and the compound file is written
// in one pass.
class FlaFileWriter {
 public:
  // A stream of the file: its name and its bytes.
  using Stream = std::pair<std::string, std::vector<uint8_t>>;

  explicit FlaFileWriter(FlaFormat format);
  // Commits the file when one is open (failures go to the reporter).
  virtual ~FlaFileWriter();
  FlaFileWriter(const FlaFileWriter&) = delete;
  FlaFileWriter& operator=(const FlaFileWriter&) = delete;

  FlaFormat format() const { return format_; }
  // Every failure of create, save and commit is handed to the reporter as well as returned.
  void setFailureReporter(FlaFailureReporter reporter) { reporter_ = std::move(reporter); }

  // Opens the temporary compound file beside the path. An existing file is replaced only
  // with replace, and only when the writer is committed.
  bool create(const std::string& path, bool replace);
  // Takes every stream of the document; false when nothing is open, the document is of
  // the other format, or a stream cannot be held in a compound file.
  virtual bool save(FlaDocument& document);
  // Writes the compound file and renames it over the target; false (and the target
  // untouched) when that fails. Does nothing when no file is open.
  bool commit();
  bool isOpen() const { return file_ != nullptr; }

  // The streams of the document in the order they are written, each built in memory:
  // "Contents", "Page k", "Symbol k", "Media k". Media streams come before the index is
  // built, as bitmaps record their data sizes while their streams are written.
  // saveTime (seconds since 1970) is what the index records as the time of the save.
  static std::vector<Stream> buildStreams(FlaDocument& document, uint32_t saveTime);
  // The writer takes the time of its construction unless told otherwise.
  void setSaveTime(uint32_t seconds) { saveTime_ = seconds; }
  uint32_t saveTime() const { return saveTime_; }

 private:
  bool fail(FlaWriteFailure::Kind kind, const std::string& detail);
  // A failure the system gave the error of: noted (WriteError.h) and reported.
  bool failWithError(int error);
  void discard();

  FlaFormat format_;
  FlaFailureReporter reporter_;
  std::string targetPath_;
  ReplacingFile out_;
  std::FILE* file_ = nullptr;  // out_'s stream while the file is open
  CompoundFileWriter compound_;
  bool failed_ = false;
  uint32_t saveTime_;
};

// The two formats under the names the exporter uses.
template <FlaFormat Format>
class FlaFileWriterOf final : public FlaFileWriter {
 public:
  FlaFileWriterOf() : FlaFileWriter(Format) {}
};
using FlaFileWriterV5 = FlaFileWriterOf<FlaFormat::V5>;
using FlaFileWriterV7 = FlaFileWriterOf<FlaFormat::V7>;

}  // namespace quillora
