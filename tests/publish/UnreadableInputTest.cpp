// Every reader of a file that a user or a project names meets what is no plain file (a
// pipe nobody writes to, a device, a folder, a socket, a link to a pipe) and gives up at
// once: with its reason where it tells one, going on without the file where it does
// without (a background picture), and never waiting for the pipe's writer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <utility>

#include "PublishTestSupport.h"
#include "SampleProject.h"
#include "SavedFileWriters.h"
#include "ascompiler/ActionScriptCompiler.h"
#include "engine/EffectRegistry.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WriteError.h"
#include "swf/PrivateTempFolder.h"

using namespace quillora;
using namespace quillora::test;

// The test programs compile their files in batches: helpers here keep to this namespace.
namespace unreadable_input_test {

using namespace saved_files;

namespace {

enum class Kind { Pipe, Device, Folder, Socket, LinkToPipe };

const struct {
  const char* name;
  Kind kind;
  uint32_t reason;  // the sentence a reader that tells why gives
} kKinds[] = {
    {"a pipe with no writer", Kind::Pipe, 61672},
    {"/dev/zero", Kind::Device, 61673},
    {"a folder", Kind::Folder, 61575},
    {"a socket", Kind::Socket, 61674},
    {"a link to a pipe", Kind::LinkToPipe, 61672},
};

// What a reader made of the path.
struct Outcome {
  explicit Outcome(bool refused = false, uint32_t reason = 0, std::string words = {})
      : refused(refused), reason(reason), words(std::move(words)) {}

  // It did not read the file: it failed, or went on without it.
  bool refused;
  // The sentence its message gives as the reason; 0 for none.
  uint32_t reason;
  // Its own words, where it has them.
  std::string words;
};

struct Context {
  Inputs in;
  fs::path folder;
  const StubFolder* stubs = nullptr;
};

// The reason the last failed write noted (the readers of a write note theirs so).
uint32_t notedReason() {
  return lastWriteRefusal().textId;
}

// The document exports as it does without a background when the picture is left out.
Outcome exportsWithoutBackground(Context& c, const fs::path& path, int32_t format, bool fla) {
  TextDocument& document = c.in.document;
  const fs::path plain = c.folder / (fla ? "plain.fla" : "plain.swf");
  const fs::path target = c.folder / (fla ? "background.fla" : "background.swf");
  const bool plainWritten = fla ? document.exportFla(PathString(plain.string()), 7)
                                : document.exportSwf(PathString(plain.string()), -1, 0);
  document.setBackgroundImageUse(true);
  document.setBackgroundImageSource(PathString(path.string()));
  document.setBackgroundImageFormat(format);
  const bool written = fla ? document.exportFla(PathString(target.string()), 7)
                           : document.exportSwf(PathString(target.string()), -1, 0);
  document.setBackgroundImageUse(false);
  // An FLA carries the time it was saved: only that it was written is compared.
  const bool same = fla || readFileBytes(plain) == readFileBytes(target);
  return Outcome(plainWritten && written && same);
}

struct Reader {
  const char* name;
  Outcome (*read)(Context& c, const fs::path& path);
  // Whether its message gives the reason (in its own words, where it has them).
  bool tellsWhy;
  // What its own words say; null for a reader without words of its own.
  const char* words = nullptr;
};

const Reader kReaders[] = {
    {"project",
     [](Context&, const fs::path& path) {
       XmlReader reader;
       const bool read = reader.open(PathString(path.string()));
       return Outcome{!read, readFailureReason(reader.readFailure()).textId};
     },
     true},
    // The Effects window lists the effects it can read and leaves the rest.
    {"effect file",
     [](Context&, const fs::path& path) {
       return Outcome{EffectRegistry::instance().loadEffectFile(PathString(path.string())) == nullptr};
     },
     false},
    // A picture that cannot be read is left out without a word.
    {"background picture",
     [](Context& c, const fs::path& path) {
       return exportsWithoutBackground(c, path, TextDocument::kJpeg, false);
     },
     false},
    {"background picture's own JPEG data",
     [](Context& c, const fs::path& path) {
       return exportsWithoutBackground(c, path, TextDocument::kJpegImportData, false);
     },
     false},
    {"background picture of an FLA",
     [](Context& c, const fs::path& path) {
       return exportsWithoutBackground(c, path, TextDocument::kJpeg, true);
     },
     false},
    {"projector player file",
     [](Context& c, const fs::path& path) {
       const fs::path stub = c.stubs->stubPath(kWindowsPlayer);
       fs::remove(stub);
       fs::create_symlink(path, stub);
       clearWriteError();
       const bool written = WriteWindowsProjector(PathString((c.folder / "Intro.exe").string()),
                                                  PathString(c.in.movie.string()), ProjectorSettings{}, true);
       const Outcome outcome{!written, notedReason()};
       fs::remove(stub);
       writeFile(stub, StubFolder::stub(kWindowsPlayer));
       return outcome;
     },
     true},
    // The movie a projector carries is the one the run has just written.
    {"projector's movie",
     [](Context& c, const fs::path& path) {
       return Outcome{!WriteWindowsProjector(PathString((c.folder / "Intro.exe").string()),
                                             PathString(path.string()), ProjectorSettings{}, true)};
     },
     false},
    {"BinHex data fork",
     [](Context& c, const fs::path& path) {
       clearWriteError();
       BinHexWriter writer;
       const bool written =
           writer.write(PathString(path.string()), PathString(c.in.resourceFork.string()),
                        PathString((c.folder / "Forks.hqx").string()), 0x54455854, 0x74747874, 0);
       return Outcome{!written, notedReason()};
     },
     true},
    {"QuickTime movie's SWF",
     [](Context& c, const fs::path& path) {
       QuickTimeMovieWriter writer;
       if (!writer.create(PathString((c.folder / "Intro.mov").string()), 200, 100, 12.0, 0)) return Outcome{};
       const bool added =
           writer.addFlashTrack(PathString(path.string()), QuickTimeMovieWriter::kGraphicsModeCopy, 0);
       writer.discard();
       return Outcome{!added};
     },
     false},
    {"script include",
     [](Context&, const fs::path& path) {
       ActionScriptCompiler compiler;
       compiler.addIncludePath(path.parent_path().c_str());
       const std::string script = "#include \"" + path.filename().string() + "\"\n";
       const bool compiled = compiler.compile(script.c_str()) != nullptr;
       return Outcome{!compiled, 0, compiler.errorMessage()};
     },
     false, "Could not find file: "},
    // The plug-in library reads the project the host names; the host says why it failed.
    {"plug-in's reference host",
     [](Context&, const fs::path& path) {
       const ToolResult run =
           runTool(shellQuoted(QUILLORA_HOST) + " --info " + shellQuoted(path.string()) + " 2>&1");
       return Outcome{run.exitCode == 1, 0, run.output};
     },
     true, "quillora-host: cannot read the project "},
};

// Makes the thing of the kind at the path.
void make(Kind kind, const fs::path& path) {
  switch (kind) {
    case Kind::Pipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Kind::Device:
      fs::create_symlink("/dev/zero", path);
      break;
    case Kind::Folder:
      fs::create_directory(path);
      break;
    case Kind::Socket:
      ASSERT_TRUE(makeSocketFile(path));
      break;
    case Kind::LinkToPipe:
      ASSERT_EQ(::mkfifo((path.string() + "-pipe").c_str(), 0600), 0);
      fs::create_symlink(path.filename().string() + "-pipe", path);
      break;
  }
}

// Runs the read, and when it has not ended in the time an idle machine needs many times
// over, fails and lets it go on: whoever waits in a pipe's open is let through (it then
// reads the end at once).
Outcome readAtOnce(const Reader& reader, Context& c, const fs::path& path) {
  std::future<Outcome> done = std::async(std::launch::async, [&] { return reader.read(c, path); });
  if (done.wait_for(std::chrono::seconds(20 * loadFactor())) == std::future_status::timeout) {
    ADD_FAILURE() << reader.name << " waits for what the path names";
    while (done.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
    }
  }
  return done.get();
}

}  // namespace

TEST(UnreadableInput, EveryReaderRefusesWhatIsNoPlainFileAtOnce) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  StubFolder stubs;
  BuiltEffectRegistry registry;
  ASSERT_TRUE(registry.built());
  Context c;
  c.stubs = &stubs;
  const fs::path inputs = scratchFolder();
  ASSERT_TRUE(prepareInputs(c.in, inputs, "Read", 200));

  for (const Reader& reader : kReaders) {
    for (const auto& kind : kKinds) {
      SCOPED_TRACE(std::string(reader.name) + ", " + kind.name);
      c.folder = inputs / "case";
      fs::remove_all(c.folder);
      fs::create_directories(c.folder);
      const fs::path path = c.folder / "named.in";
      make(kind.kind, path);
      const Outcome outcome = readAtOnce(reader, c, path);
      EXPECT_TRUE(outcome.refused);
      if (reader.words) {
        EXPECT_NE(outcome.words.find(reader.words), std::string::npos) << outcome.words;
      }
      if (reader.tellsWhy && reader.words) {
        EXPECT_NE(outcome.words.find(": " + TextBuffer::loadedString(kind.reason) + "\n"), std::string::npos)
            << outcome.words;
      } else {
        EXPECT_EQ(outcome.reason, reader.tellsWhy ? kind.reason : 0u);
      }
    }
  }
  EXPECT_TRUE(temporaryFiles().empty()) << "left in the private folder: " << temporaryFiles().front();
}

}  // namespace unreadable_input_test
