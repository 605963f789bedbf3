// Every writer of a file the user keeps replaces it the one way: the old file's mode
// stays, a link stays a link and the file it names gets the content, a name as long as a
// name may be is written, and of the temporaries beside it only those of a running
// process stay.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PublishTestSupport.h"
#include "SampleProject.h"
#include "engine/TextDocument.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "foundation/ui/TextFile.h"
#include "foundation/util/FileTypeRegistration.h"
#include "foundation/util/RegistryKey.h"
#include "foundation/xml/XmlWriter.h"
#include "publish/BinHexWriter.h"
#include "publish/HtmlSettings.h"
#include "publish/ProjectorFiles.h"
#include "publish/ProjectorSettings.h"
#include "publish/QuickTimeMovieWriter.h"
#include "support/ScopedEnvironment.h"
#include "swf/PrivateTempFolder.h"

using namespace quillora;
using namespace quillora::test;

// The test programs compile their files in batches: helpers here keep to this namespace.
namespace file_replacement_test {

namespace {

struct Inputs {
  TextDocument document;
  fs::path movie;
  fs::path dataFork;
  fs::path resourceFork;
};

struct Writer {
  const char* name;
  // Where the file goes, relative to the case's folder.
  const char* target;
  // What the file holds, whatever else is in it.
  std::string mark;
  // Writes the file; the folder stands for the user's configuration and data folders.
  std::function<bool(Inputs&, const fs::path& folder, const fs::path& target)> write;
  // The settings and the desktop's files have names of their own.
  bool fixedName = false;
  // An effect is saved only under a name nothing has.
  bool replaces = true;
};

bool writeXmlFile(const fs::path& target, bool replace, const std::function<void(XmlWriter&)>& body) {
  XmlWriter out;
  if (!out.open(PathString(target.string()), XmlWriteOptions{}, replace)) return false;
  body(out);
  return out.close();
}

bool exportSwf(Inputs& in, const fs::path& target, bool compressed) {
  in.document.setCompress(compressed);
  const bool written = in.document.exportSwf(PathString(target.string()), -1, 0);
  in.document.setCompress(false);
  return written;
}

const std::string kXmlMark = "<xml version=\"1.0\">";
const std::string kBinHexMark = "\n(This file must be converted with BinHex 4.0)";

const Writer kWriters[] = {
    {"project", "Intro.qlp", kXmlMark,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return writeXmlFile(target, true, [&](XmlWriter& out) { in.document.writeXml(out); });
     }},
    {"effect file", "my_effect.fx", kXmlMark,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       TextEffect* effect = in.document.item(0)->effect();
       return effect && writeXmlFile(target, false, [&](XmlWriter& out) { effect->writeTextFxXml(out); });
     },
     false, false},
    {"SWF", "Intro.swf", "FWS",
     [](Inputs& in, const fs::path&, const fs::path& target) { return exportSwf(in, target, false); }},
    {"compressed SWF", "Intro.swf", "CWS",
     [](Inputs& in, const fs::path&, const fs::path& target) { return exportSwf(in, target, true); }},
    {"FLA", "Intro.fla", "\xD0\xCF\x11\xE0",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return in.document.exportFla(PathString(target.string()), 7);
     }},
    {"HTML", "Intro.html", "<HTML>",
     [](Inputs&, const fs::path&, const fs::path& target) {
       HtmlSettings settings;
       settings.swf = "Intro.swf";
       return writeHtmlPage(PathString(target.string()), settings, true);
     }},
    {"Windows projector", "Intro.exe", "MZwin",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return WriteWindowsProjector(PathString(target.string()), PathString(in.movie.string()),
                                    ProjectorSettings{}, true);
     }},
    {"Macintosh projector", "Intro.hqx", kBinHexMark,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return WriteMacProjector(PathString(in.movie.string()), PathString(target.string()),
                                ProjectorSettings{true, false, false});
     }},
    {"BinHex", "Forks.hqx", kBinHexMark,
     [](Inputs& in, const fs::path&, const fs::path& target) {
       BinHexWriter writer;
       return writer.write(PathString(in.dataFork.string()), PathString(in.resourceFork.string()),
                           PathString(target.string()), 0x54455854, 0x74747874, 0);
     }},
    {"QuickTime", "Intro.mov", "moov",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       QuickTimeMovieWriter writer;
       return writer.create(PathString(target.string()), 200, 100, 12.0, QuickTimeMovieWriter::kFlatten) &&
              writer.addFlashTrack(PathString(in.movie.string()), QuickTimeMovieWriter::kGraphicsModeCopy,
                                   0) &&
              writer.finish();
     }},
    {"text file", "notes.txt", "text",
     [](Inputs&, const fs::path&, const fs::path& target) {
       TextFile file;
       if (!file.create(PathString(target.string()), nullptr, true)) return false;
       file.stream() << "text\n";
       return file.close();
     }},
    {"settings", "quillora/quillora.conf", "[Software/Quillora/ReplaceTest]",
     [](Inputs&, const fs::path& folder, const fs::path&) {
       ScopedEnvironment environment;
       environment.set("XDG_CONFIG_HOME", folder.string());
       RegistryKey key;
       if (!key.open("Software/Quillora/ReplaceTest", RegistryKey::kCurrentUser, RegistryKey::kReadWrite))
         return false;
       key.writeString("value", "new");
       key.close();
       return key.lastError() == 0;
     },
     true},
    {"desktop registration", "applications/quillora-test.desktop", "[Desktop Entry]",
     [](Inputs&, const fs::path& folder, const fs::path&) {
       ScopedEnvironment environment;
       environment.set("XDG_DATA_HOME", folder.string());
       return writeFileTypeFiles(".qlt", "application/x-quillora-test", "Test", "quillora-test", "Test", {},
                                 PathString("/usr/bin/quillora-test"))
           .written;
     },
     true},
};

enum class Place {
  PrivateFile,      // an old file of mode 0600
  Link,             // a relative link to an old file in another folder
  LongestName,      // a new file of a name of 255 bytes
  BesideTemporary,  // temporaries of an ended and of a running process beside an old file (0660)
};

const struct {
  const char* name;
  Place place;
} kPlaces[] = {
    {"a file of mode 0600", Place::PrivateFile},
    {"a link to a file in another folder", Place::Link},
    {"a name of 255 bytes", Place::LongestName},
    {"temporaries beside the file", Place::BesideTemporary},
};

constexpr size_t kLongestName = 255;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    names.insert(entry.path().filename().string());
  return names;
}

mode_t modeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The name of the same extension made 255 bytes long.
std::string longestName(const fs::path& name) {
  const std::string extension = name.extension().string();
  return std::string(kLongestName - extension.size(), 'L') + extension;
}

pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

}  // namespace

TEST(FileReplacement, EveryWriterKeepsModeLinkAndNameAndLeavesNothing) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  StubFolder stubs;
  BuiltEffectRegistry registry;
  ASSERT_TRUE(registry.built());

  const fs::path inputs = scratchFolder();
  Inputs in;
  ASSERT_TRUE(in.document.setMovieSize(200, 100));
  auto item = std::make_unique<TextItem>();
  item->setText("Replaced");
  ASSERT_TRUE(item->font().font.setFaceName("Arial"));
  in.document.insertItem(std::move(item), 0);
  in.movie = inputs / "movie.swf";
  ASSERT_TRUE(in.document.exportSwf(PathString(in.movie.string()), -1, 0));
  in.dataFork = inputs / "data.bin";
  in.resourceFork = inputs / "resource.bin";
  writeFile(in.dataFork, std::vector<uint8_t>(200, 0x90));
  writeFile(in.resourceFork, {'R', 'S', 'R', 'C'});

  // An old settings file must read as one.
  const std::string old = "[Old]\nvalue=kept\n";
  const std::string ended = ".quillora-" + std::to_string(endedProcess()) + "-Ab12Cd.tmp";
  const std::string running = ".quillora-" + std::to_string(getppid()) + "-Ab12Cd.tmp";

  for (const Writer& writer : kWriters) {
    for (const auto& place : kPlaces) {
      if (place.place == Place::LongestName && writer.fixedName) continue;
      SCOPED_TRACE(std::string(writer.name) + ", " + place.name);
      const fs::path base = inputs / "cases";
      fs::remove_all(base);
      const fs::path folder = base / "folder";
      fs::path target = folder / writer.target;
      if (place.place == Place::LongestName) target = target.parent_path() / longestName(target.filename());
      const fs::path elsewhere = base / "elsewhere";
      const fs::path real = elsewhere / ("real" + target.extension().string());
      fs::create_directories(target.parent_path());
      fs::create_directories(elsewhere);
      // What the file holds (or names) when the write is done, and its mode.
      fs::path file = target;
      mode_t mode = 0600;
      std::set<std::string> left = {target.filename().string()};
      switch (place.place) {
        case Place::PrivateFile:
          writeText(target, old);
          ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
          break;
        case Place::Link:
          writeText(real, old);
          ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
          fs::create_symlink(fs::relative(real, target.parent_path()), target);
          file = real;
          mode = 0640;
          break;
        case Place::LongestName:
          mode = 0;  // whatever a new file gets
          break;
        case Place::BesideTemporary:
          // A mode no new file gets, under any usual umask.
          mode = 0;
          if (writer.replaces) {
            writeText(target, old);
            ASSERT_EQ(::chmod(target.c_str(), 0660), 0);
            mode = 0660;
          }
          writeText(target.parent_path() / ended, "left by a killed writer");
          writeText(target.parent_path() / running, "being written");
          left.insert(running);
          break;
      }
      const fs::path linkText = place.place == Place::Link ? fs::read_symlink(target) : fs::path();
      const bool refused =
          !writer.replaces && (place.place == Place::PrivateFile || place.place == Place::Link);

      EXPECT_EQ(writer.write(in, folder, target), !refused);

      const std::string content = textOf(file);
      if (refused) {
        EXPECT_EQ(content, old) << "an effect never replaces a file";
      } else {
        EXPECT_NE(content.find(writer.mark), std::string::npos) << content.substr(0, 64);
        EXPECT_NE(content, old);
      }
      if (mode != 0) {
        EXPECT_EQ(modeOf(file), mode) << std::oct << modeOf(file);
      }
      if (place.place == Place::Link) {
        std::error_code error;
        EXPECT_EQ(fs::read_symlink(target, error), linkText) << "the link stays";
        EXPECT_EQ(namesIn(elsewhere), std::set<std::string>{real.filename().string()});
      } else {
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_TRUE(namesIn(elsewhere).empty());
      }
      EXPECT_EQ(namesIn(target.parent_path()), left) << "only the file and a running writer's temporary";
      EXPECT_TRUE(temporaryFiles().empty()) << "left in the private folder: " << temporaryFiles().front();
    }
  }
}

}  // namespace file_replacement_test
