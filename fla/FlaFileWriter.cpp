#include "fla/FlaFileWriter.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "fla/CMediaBits.h"
#include "fla/CMediaSound.h"
#include "fla/CPicPage.h"
#include "fla/FlaArchive.h"
#include "fla/FlaContents.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/PathString.h"
#include "foundation/util/WriteError.h"

namespace quillora {

namespace {

// Errors that mean the file cannot be opened for writing by us.
bool isAccessError(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == EWOULDBLOCK || error == ETXTBSY ||
         error == EISDIR;
}

std::vector<uint8_t> timelineStream(const FlaTimeline& timeline) {
  FlaArchive archive;
  archive.writeClassTag(FlaClass::Page, timeline.format(), 0, flaCounters().classTags);
  timeline.write(archive);
  return archive.bytes();
}

}  // namespace

FlaFileWriter::FlaFileWriter(FlaFormat format)
    : format_(format), saveTime_(static_cast<uint32_t>(std::time(nullptr))) {}

FlaFileWriter::~FlaFileWriter() {
  commit();
}

bool FlaFileWriter::failWithError(int error) {
  noteWriteError(error);
  return fail(isAccessError(error) ? FlaWriteFailure::Kind::AccessDenied : FlaWriteFailure::Kind::WriteFailed,
              std::strerror(error));
}

bool FlaFileWriter::fail(FlaWriteFailure::Kind kind, const std::string& detail) {
  failed_ = true;
  if (reporter_) {
    FlaWriteFailure failure;
    failure.kind = kind;
    failure.path = targetPath_;
    failure.detail = detail;
    reporter_(failure);
  }
  return false;
}

void FlaFileWriter::discard() {
  compound_ = CompoundFileWriter();
  file_ = nullptr;
  out_.abandon();
}

bool FlaFileWriter::create(const std::string& path, bool replace) {
  discard();
  failed_ = false;
  targetPath_ = PathString(path).toAbsolute().str();
  if (targetPath_.empty()) return fail(FlaWriteFailure::Kind::WriteFailed, "no file name");

  struct stat existing {};
  if (::stat(targetPath_.c_str(), &existing) == 0) {
    if (!replace) {
      noteWriteError(EEXIST);
      return fail(FlaWriteFailure::Kind::Exists, "");
    }
    if (S_ISDIR(existing.st_mode)) return failWithError(EISDIR);
    // Nobody may be writing the file (holding its lock). The look opens it for reading
    // only, and only a plain file, so that a pipe's reader is told nothing; whether the
    // file may be replaced is the replacing file's to say, as for every writer. A shared
    // lock, so that two of our own looks never take each other for a writer.
    if (const FileHandle file = openPlainFile(PathString(targetPath_));
        file && ::flock(::fileno(file.get()), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      noteWriteError(EWOULDBLOCK);
      return fail(FlaWriteFailure::Kind::AccessDenied, std::strerror(EWOULDBLOCK));
    }
  }

  if (!out_.open(targetPath_, replace)) return failWithError(out_.error());
  file_ = out_.file();
  return true;
}

std::vector<FlaFileWriter::Stream> FlaFileWriter::buildStreams(FlaDocument& document, uint32_t saveTime) {
  std::vector<Stream> streams;
  streams.emplace_back("Contents", std::vector<uint8_t>());
  int k = 1;
  for (const auto& page : document.pages()) {
    streams.emplace_back("Page " + std::to_string(k++), timelineStream(*page->timeline()));
  }
  k = 1;
  for (const auto& symbol : document.symbols()) {
    streams.emplace_back("Symbol " + std::to_string(k++), timelineStream(*symbol->timeline()));
  }
  int media = 1;
  for (const auto& bitmap : document.bitmaps()) {
    FlaArchive archive;
    archive.setSaveTime(saveTime);
    bitmap->writeData(archive);
    streams.emplace_back("Media " + std::to_string(media++), archive.bytes());
  }
  for (const auto& sound : document.sounds()) {
    // The sound's entry names the stream that holds its samples.
    sound->setMediaNumber(static_cast<uint16_t>(media));
    FlaArchive archive;
    sound->writeData(archive);
    streams.emplace_back("Media " + std::to_string(media++), archive.bytes());
  }
  // Last: it reads the data sizes the bitmaps recorded above.
  FlaArchive contents;
  contents.setSaveTime(saveTime);
  FlaContents::create(document.format())->write(document, contents);
  streams.front().second = contents.bytes();
  return streams;
}

bool FlaFileWriter::save(FlaDocument& document) {
  if (!file_) return false;
  if (document.format() != format_) {
    return fail(FlaWriteFailure::Kind::WriteFailed, "the document is of the other format");
  }
  for (Stream& stream : buildStreams(document, saveTime_)) {
    if (!compound_.addStream(flaWideText(stream.first), std::move(stream.second))) {
      return fail(FlaWriteFailure::Kind::WriteFailed, "cannot write " + stream.first);
    }
  }
  return true;
}

bool FlaFileWriter::commit() {
  if (!file_) return false;
  bool ok = !failed_;
  int error = 0;
  // The first error a step reports is the one the user hears of.
  const auto step = [&](bool done) {
    if (!done && error == 0) error = errno != 0 ? errno : EIO;
    ok = done && ok;
  };
  errno = 0;
  if (ok) step(compound_.write(file_));
  compound_ = CompoundFileWriter();
  step(std::fflush(file_) == 0);
  step(!std::ferror(file_));
  file_ = nullptr;
  if (!ok) {
    if (error == 0) error = EIO;
    noteWriteError(error);
    const bool alreadyReported = failed_;
    discard();
    if (alreadyReported) return false;
    return fail(FlaWriteFailure::Kind::WriteFailed, std::strerror(error));
  }
  if (!out_.commit()) return failWithError(out_.error());
  return true;
}

}  // namespace quillora
