#pragma once
// The one way to read a file that a user or a project names (a project, an effect file, a
// picture, a player file, a movie): whatever the path turns out to name, nothing blocks
// and only a plain file is read.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/util/FileDescriptor.h"
#include "foundation/util/FileHandle.h"
#include "foundation/util/PathString.h"

namespace quillora {

// Why a file was not read.
struct ReadFailure {
  enum class Kind : uint8_t {
    kNone,
    kSystem,    // the system's error is in error (no such file, no permission, a folder)
    kPipe,      // a named pipe
    kDevice,    // a character or block device
    kSocket,    // a socket
    kTooLarge,  // larger than the reader takes: the most it takes is in limit
    kChanged,   // it held more than it claimed (a file under /proc, or one being written)
  };
  Kind kind = Kind::kNone;
  int error = 0;
  uintmax_t limit = 0;

  explicit operator bool() const { return kind != Kind::kNone; }
};

// The file at the path, opened for reading as a C stream. Null, with the reason in failure
// (when given), when the path names no plain file once opened (a folder, a pipe, a device,
// a socket, or a link to one) or cannot be opened. Opening never waits for a pipe's writer.
FileHandle openPlainFile(const PathString& path, ReadFailure* failure = nullptr);

// The bytes of the file at the path. False (nothing in the output) when openPlainFile
// refuses it, when the file claims more than maxBytes, when it holds more than it claims,
// or when a read fails; the reason is in failure when given. Never throws.
bool readFileContents(const PathString& path, uintmax_t maxBytes, std::string& text,
                      ReadFailure* failure = nullptr);
bool readFileContents(const PathString& path, uintmax_t maxBytes, std::vector<uint8_t>& bytes,
                      ReadFailure* failure = nullptr);

// The same for a file opened already (OwnPlace::openToRead), read from where it stands:
// a descriptor of no plain file is refused by its type, as above.
bool readFileContents(const FileDescriptor& file, uintmax_t maxBytes, std::string& text,
                      ReadFailure* failure = nullptr);
bool readFileContents(const FileDescriptor& file, uintmax_t maxBytes, std::vector<uint8_t>& bytes,
                      ReadFailure* failure = nullptr);

// The string-table sentence that says why, and the number its "%d" shows (the limit in
// MB); a text id of 0 for a system error without a sentence of its own here.
struct ReadFailureReason {
  uint32_t textId = 0;
  int32_t count = 0;
};
ReadFailureReason readFailureReason(const ReadFailure& failure);

// Notes the reason as a failed write's (WriteError.h), for a write that needed the file.
void noteReadFailure(const ReadFailure& failure);

}  // namespace quillora
