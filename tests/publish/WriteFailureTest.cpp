// Every writer of a file the user keeps, made to fail while it writes: the call fails, the
// file that was there is kept byte for byte (or stays absent), no temporary file is left
// beside it or in the private folder, and the system's reason is kept for the message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PublishTestSupport.h"
#include "SampleProject.h"
#include "engine/TextDocument.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "foundation/util/RegistryKey.h"
#include "foundation/util/WriteError.h"
#include "foundation/xml/XmlWriter.h"
#include "publish/BinHexWriter.h"
#include "publish/HtmlSettings.h"
#include "publish/ProjectorFiles.h"
#include "publish/ProjectorSettings.h"
#include "publish/QuickTimeMovieWriter.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedEnvironment.h"
#include "swf/PrivateTempFolder.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// What a writer needs besides its target: a document with one item, a small movie and
// the two forks of a Macintosh file.
struct Inputs {
  TextDocument document;
  fs::path movie;
  // The same compressed: readers inflate it into the private folder first.
  fs::path compressedMovie;
  fs::path dataFork;
  fs::path resourceFork;
};

struct Writer {
  const char* name;
  // The file written, relative to the case's folder.
  const char* target;
  // What the file may grow to: less than the writer writes.
  rlim_t limit;
  std::function<bool(Inputs&, const fs::path& folder, const fs::path& target)> write;
  // Whether the writer keeps the reason for a message (WriteError.h); the settings store
  // keeps its own and shows nothing.
  bool keepsReason = true;
  // An effect is saved only under a name nothing has.
  bool replaces = true;
};

bool exportSwf(Inputs& in, const fs::path& target, bool compressed) {
  in.document.setCompress(compressed);
  return in.document.exportSwf(PathString(target.string()), -1, 0);
}

bool writeQuickTime(const fs::path& movie, const fs::path& target) {
  QuickTimeMovieWriter writer;
  if (!writer.create(PathString(target.string()), 200, 100, 12.0, QuickTimeMovieWriter::kFlatten))
    return false;
  if (!writer.addFlashTrack(PathString(movie.string()), QuickTimeMovieWriter::kGraphicsModeCopy, 0)) {
    writer.discard();
    return false;
  }
  return writer.finish();
}

bool writeXmlFile(const fs::path& target, bool replace, const std::function<void(XmlWriter&)>& body) {
  XmlWriter out;
  if (!out.open(PathString(target.string()), XmlWriteOptions{}, replace)) return false;
  body(out);
  return out.close();
}

// The settings store's place follows the configuration folder: the case's folder is made
// that, so the store is the target.
bool writeSettings(const fs::path& folder) {
  ScopedEnvironment environment;
  environment.set("XDG_CONFIG_HOME", folder.string());
  RegistryKey key;
  if (!key.open("Software/Quillora/Write Test", RegistryKey::kCurrentUser, RegistryKey::kReadWrite))
    return false;
  key.writeString("value", std::string(2000, 'v').c_str());
  key.close();
  return key.lastError() == 0;
}

// Two whole blocks of a compound file: an older FLA cut at a block's end used to pass for
// saved.
constexpr rlim_t kSizeLimit = 1024;
// An effect file is a single element, a page a short one.
constexpr rlim_t kSmallFileLimit = 128;

const Writer kWriters[] = {
    {"project", "Intro.qlp", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return writeXmlFile(target, true, [&](XmlWriter& out) { in.document.writeXml(out); });
     }},
    // Saved as Save As New Effect saves it: never over a file that is there.
    {"FX file", "my_effect.fx", kSmallFileLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       TextEffect* effect = in.document.item(0)->effect();
       return effect && writeXmlFile(target, false, [&](XmlWriter& out) { effect->writeTextFxXml(out); });
     },
     true, false},
    {"SWF", "Intro.swf", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) { return exportSwf(in, target, false); }},
    {"compressed SWF", "Intro.swf", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) { return exportSwf(in, target, true); }},
    {"FLA 5", "Intro.fla", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return in.document.exportFla(PathString(target.string()), 5);
     }},
    {"FLA 7", "Intro.fla", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return in.document.exportFla(PathString(target.string()), 7);
     }},
    {"HTML", "Intro.html", kSmallFileLimit,
     [](Inputs&, const fs::path&, const fs::path& target) {
       HtmlSettings settings;
       settings.swf = "Intro.swf";
       return writeHtmlPage(PathString(target.string()), settings, true);
     }},
    {"Windows projector", "Intro.exe", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return WriteWindowsProjector(PathString(target.string()), PathString(in.movie.string()),
                                    ProjectorSettings{}, true);
     }},
    {"Macintosh projector", "Intro.hqx", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return WriteMacProjector(PathString(in.movie.string()), PathString(target.string()),
                                ProjectorSettings{true, false, false});
     }},
    {"BinHex", "Forks.hqx", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       BinHexWriter writer;
       return writer.write(PathString(in.dataFork.string()), PathString(in.resourceFork.string()),
                           PathString(target.string()), 0x54455854, 0x74747874, 0);
     }},
    {"Macintosh projector of a compressed movie", "Intro.hqx", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return WriteMacProjector(PathString(in.compressedMovie.string()), PathString(target.string()),
                                ProjectorSettings{true, false, false});
     }},
    {"QuickTime", "Intro.mov", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) { return writeQuickTime(in.movie, target); }},
    {"QuickTime of a compressed movie", "Intro.mov", kSizeLimit,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return writeQuickTime(in.compressedMovie, target);
     }},
    {"settings", "quillora/quillora.conf", kSizeLimit,
     [](Inputs&, const fs::path& folder, const fs::path&) { return writeSettings(folder); }, false},
};

// How the write is made to fail.
enum class Failure {
  SizeLimitOverOldFile,  // the file may not grow past a few bytes (a full disk)
  SizeLimitNewFile,
  FolderInItsPlace,  // a folder where the file goes
  FolderIsAFile,     // the file's folder is a regular file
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
  ASSERT_TRUE(in.document.setMovieSize(200, 100));
  auto item = std::make_unique<TextItem>();
  // Every glyph a shape of its own: each writer's output passes the limits below.
  item->setText("The quick brown fox jumps over the lazy dog");
  ASSERT_TRUE(item->font().font.setFaceName("Arial"));
  in.document.insertItem(std::move(item), 0);
  in.movie = inputs / "movie.swf";
  ASSERT_TRUE(in.document.exportSwf(PathString(in.movie.string()), -1, 0));
  in.compressedMovie = inputs / "compressed.swf";
  in.document.setCompress(true);
  ASSERT_TRUE(in.document.exportSwf(PathString(in.compressedMovie.string()), -1, 0));
  in.document.setCompress(false);
  in.dataFork = inputs / "data.bin";
  in.resourceFork = inputs / "resource.bin";
  writeFile(in.dataFork, std::vector<uint8_t>(2000, 0x90));
  writeFile(in.resourceFork, {'R', 'S', 'R', 'C'});

  // An old settings file must read as one.
  const std::string oldText = "[Old]\nvalue=kept\n";
  const std::vector<uint8_t> old(oldText.begin(), oldText.end());
  for (const Writer& writer : kWriters) {
    // Each writer writes once unhindered, so a failure below is the one made.
    {
      const fs::path folder = inputs / "unhindered" / writer.name;
      fs::create_directories(folder);
      clearWriteError();
      EXPECT_TRUE(writer.write(in, folder, folder / writer.target)) << writer.name << " cannot write at all";
      // A reason noted on the way would stand for a later failure's.
      EXPECT_EQ(lastWriteError(), 0) << writer.name << " noted an error and wrote";
      std::error_code error;
      EXPECT_GT(fs::file_size(folder / writer.target, error), writer.limit)
          << writer.name << " writes too little";
    }
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(writer.name) + ": " + way.name);
      const fs::path base = inputs / "cases";
      fs::remove_all(base);
      fs::path folder = base / "folder";
      fs::path target = folder / writer.target;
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
          target = folder / writer.target;
          break;
      }
      const std::vector<std::string> before = namesIn(base);
      bool written = true;
      {
        std::unique_ptr<FileSizeLimit> limit;
        if (way.failure == Failure::SizeLimitOverOldFile || way.failure == Failure::SizeLimitNewFile) {
          limit = std::make_unique<FileSizeLimit>(writer.limit);
        }
        clearWriteError();
        written = writer.write(in, folder, target);
      }
      EXPECT_FALSE(written);
      if (writer.keepsReason) {
        const bool refused = !writer.replaces && way.failure == Failure::SizeLimitOverOldFile;
        EXPECT_EQ(lastWriteError(), refused ? EEXIST : way.reason) << std::strerror(lastWriteError());
      }
      EXPECT_EQ(namesIn(base), before) << "nothing is left beside the file";
      switch (way.failure) {
        case Failure::SizeLimitOverOldFile:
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
      }
      EXPECT_TRUE(temporaryFiles().empty()) << "left in the private folder: " << temporaryFiles().front();
    }
  }
}
