// Every writer of a file the user keeps, made to fail while it writes or refused a file it
// may not change: the call fails, the file that was there is kept byte for byte (or stays
// absent), no temporary file is left beside it or in the private folder, and the system's
// reason is kept for the message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PublishTestSupport.h"
#include "SampleProject.h"
#include "SavedFileWriters.h"
#include "foundation/util/WriteError.h"
#include "support/FileSizeLimit.h"
#include "swf/PrivateTempFolder.h"

using namespace quillora;
using namespace quillora::test;

// The test programs compile their files in batches: helpers here keep to this namespace.
namespace write_failure_test {

using namespace saved_files;

namespace {

struct Writer {
  // The name in messages, and the shared writer's.
  const char* name;
  // What the file may grow to: less than the writer writes.
  rlim_t limit;
  // Whether the writer keeps the reason for a message (WriteError.h); the settings store
  // keeps its own and shows nothing.
  bool keepsReason = true;
  // The shared writer's name where this test calls it otherwise.
  const char* writer = nullptr;
};

// Two whole blocks of a compound file: an older FLA cut at a block's end used to pass for
// saved.
constexpr rlim_t kSizeLimit = 1024;
// An effect file is a single element, a page a short one.
constexpr rlim_t kSmallFileLimit = 128;

const Writer kWriters[] = {
    {"project", kSizeLimit},
    {.name = "FX file", .limit = kSmallFileLimit, .writer = "effect file"},
    {"SWF", kSizeLimit},
    {"compressed SWF", kSizeLimit},
    {"FLA 5", kSizeLimit},
    {"FLA 7", kSizeLimit},
    {"HTML", kSmallFileLimit},
    {"Windows projector", kSizeLimit},
    {"Macintosh projector", kSizeLimit},
    {"BinHex", kSizeLimit},
    {"Macintosh projector of a compressed movie", kSizeLimit},
    {"QuickTime", kSizeLimit},
    {"QuickTime of a compressed movie", kSizeLimit},
    // Given a long value (below), so that it passes the limit.
    {"settings", kSizeLimit, false},
};

// How the write is made to fail.
enum class Failure {
  SizeLimitOverOldFile,  // the file may not grow past a few bytes (a full disk)
  SizeLimitNewFile,
  FolderInItsPlace,  // a folder where the file goes
  FolderIsAFile,     // the file's folder is a regular file
  PipeInItsPlace,    // a named pipe where the file goes, a reader waiting at its end
  Immutable,         // an old file nobody may change, the superuser neither
  AppendOnly,        // an old file that may only grow
};

struct Way {
  const char* name;
  Failure failure;
  int reason;  // the error the message gives
};

const Way kWays[] = {
    {"size limit over an old file", Failure::SizeLimitOverOldFile, EFBIG},
    {"size limit, new file", Failure::SizeLimitNewFile, EFBIG},
    {"a folder in the file's place", Failure::FolderInItsPlace, EISDIR},
    {"the file's folder is a file", Failure::FolderIsAFile, ENOTDIR},
    {"a pipe in the file's place", Failure::PipeInItsPlace, ENXIO},
    {"an immutable old file", Failure::Immutable, EPERM},
    {"an append-only old file", Failure::AppendOnly, EPERM},
};

// Sets an old file's attribute (chattr's letter) for the scope, so that the folder can go
// again whatever the case found.
class FileAttribute {
 public:
  FileAttribute(fs::path file, char letter) : file_(std::move(file)), letter_(letter) {
    set_ = runTool("chattr +" + std::string(1, letter_) + " " + shellQuoted(file_.string()) + " 2>&1")
               .exitCode == 0;
  }
  ~FileAttribute() {
    if (set_) runTool("chattr -" + std::string(1, letter_) + " " + shellQuoted(file_.string()));
  }
  FileAttribute(const FileAttribute&) = delete;
  FileAttribute& operator=(const FileAttribute&) = delete;
  bool set() const { return set_; }

 private:
  fs::path file_;
  char letter_;
  bool set_ = false;
};

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(WriteFailure, EveryWriterFailsAndKeepsWhatWasThere) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  StubFolder stubs;
  BuiltEffectRegistry registry;
  ASSERT_TRUE(registry.built());

  const fs::path inputs = scratchFolder();
  Inputs in;
  // Every glyph a shape of its own: each writer's output passes the limits below.
  ASSERT_TRUE(prepareInputs(in, inputs, "The quick brown fox jumps over the lazy dog", 2000));
  // The store holds little else: a long value takes it past the limit.
  in.settingsValue = std::string(2000, 'v');

  // An old settings file must read as one.
  const std::string oldText = "[Old]\nvalue=kept\n";
  const std::vector<uint8_t> old(oldText.begin(), oldText.end());
  for (const Writer& row : kWriters) {
    const SavedFileWriter* writer = findSavedFileWriter(row.writer ? row.writer : row.name);
    ASSERT_NE(writer, nullptr) << row.name << " is not among the saved files' writers";
    // Each writer writes once unhindered, so a failure below is the one made.
    {
      const fs::path folder = inputs / "unhindered" / row.name;
      fs::create_directories(folder);
      clearWriteError();
      EXPECT_TRUE(writer->write(in, folder, folder / writer->target)) << row.name << " cannot write at all";
      // A reason noted on the way would stand for a later failure's.
      EXPECT_EQ(lastWriteError(), 0) << row.name << " noted an error and wrote";
      std::error_code error;
      EXPECT_GT(fs::file_size(folder / writer->target, error), row.limit) << row.name << " writes too little";
    }
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(row.name) + ": " + way.name);
      const fs::path base = inputs / "cases";
      fs::remove_all(base);
      fs::path folder = base / "folder";
      fs::path target = folder / writer->target;
      int reader = -1;
      std::unique_ptr<FileAttribute> attribute;
      fs::create_directories(target.parent_path());
      switch (way.failure) {
        case Failure::SizeLimitOverOldFile:
          writeFile(target, old);
          break;
        case Failure::SizeLimitNewFile:
          break;
        case Failure::FolderInItsPlace:
          fs::create_directory(target);
          writeFile(target / "inside", old);
          break;
        case Failure::FolderIsAFile:
          fs::remove_all(folder);
          writeFile(folder, old);
          target = folder / writer->target;
          break;
        case Failure::PipeInItsPlace:
          ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
          reader = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          ASSERT_GE(reader, 0);
          break;
        case Failure::Immutable:
        case Failure::AppendOnly:
          writeFile(target, old);
          attribute = std::make_unique<FileAttribute>(target, way.failure == Failure::Immutable ? 'i' : 'a');
          break;
      }
      if (attribute && !attribute->set()) {
        // Setting them takes the superuser, and a file system that keeps them.
        std::cout << "[ skipped  ] " << row.name << ": " << way.name << ": chattr cannot set the attribute\n";
        continue;
      }
      const std::vector<std::string> before = namesIn(base);
      bool written = true;
      {
        std::unique_ptr<FileSizeLimit> limit;
        if (way.failure == Failure::SizeLimitOverOldFile || way.failure == Failure::SizeLimitNewFile) {
          limit = std::make_unique<FileSizeLimit>(row.limit);
        }
        clearWriteError();
        written = writer->write(in, folder, target);
      }
      EXPECT_FALSE(written);
      if (row.keepsReason) {
        // An effect is never saved over anything that has its name.
        const bool refused =
            !writer->replaces &&
            (way.failure == Failure::SizeLimitOverOldFile || way.failure == Failure::PipeInItsPlace ||
             way.failure == Failure::Immutable || way.failure == Failure::AppendOnly);
        EXPECT_EQ(lastWriteError(), refused ? EEXIST : way.reason) << std::strerror(lastWriteError());
      }
      EXPECT_EQ(namesIn(base), before) << "nothing is left beside the file";
      switch (way.failure) {
        case Failure::SizeLimitOverOldFile:
        case Failure::Immutable:
        case Failure::AppendOnly:
          EXPECT_TRUE(readFileBytes(target) == old) << "the old file is kept whole";
          break;
        case Failure::SizeLimitNewFile:
          EXPECT_FALSE(fs::exists(target));
          break;
        case Failure::FolderInItsPlace:
          EXPECT_TRUE(fs::is_directory(target));
          EXPECT_TRUE(readFileBytes(target / "inside") == old);
          break;
        case Failure::FolderIsAFile:
          EXPECT_TRUE(readFileBytes(folder) == old);
          break;
        case Failure::PipeInItsPlace: {
          // A writer that opened the pipe and went would have told its reader the end.
          pollfd end{reader, POLLIN, 0};
          EXPECT_EQ(::poll(&end, 1, 0), 0) << "the pipe's reader was told the end";
          EXPECT_TRUE(fs::is_fifo(target));
          ::close(reader);
          break;
        }
      }
      EXPECT_TRUE(temporaryFiles().empty()) << "left in the private folder: " << temporaryFiles().front();
    }
  }
}

}  // namespace write_failure_test
