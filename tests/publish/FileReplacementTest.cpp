// Every writer of a file the user keeps replaces it the one way: the old file's mode
// stays, a link stays a link and the file it names gets the content, a name as long as a
// name may be is written, and of the temporaries beside it only those of a running
// process stay.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "PublishTestSupport.h"
#include "SampleProject.h"
#include "SavedFileWriters.h"
#include "swf/PrivateTempFolder.h"

using namespace quillora;
using namespace quillora::test;

// The test programs compile their files in batches: helpers here keep to this namespace.
namespace file_replacement_test {

using namespace saved_files;

namespace {

struct Writer {
  // The name in messages, and the shared writer's.
  const char* name;
  // What the file holds, whatever else is in it.
  std::string mark;
  // The settings and the desktop's files have names of their own.
  bool fixedName = false;
  // The shared writer's name where this test calls it otherwise.
  const char* writer = nullptr;
};

const std::string kXmlMark = "<xml version=\"1.0\">";
const std::string kBinHexMark = "\n(This file must be converted with BinHex 4.0)";

const Writer kWriters[] = {
    {"project", kXmlMark},
    {"effect file", kXmlMark},
    {"SWF", "FWS"},
    {"compressed SWF", "CWS"},
    {.name = "FLA", .mark = "\xD0\xCF\x11\xE0", .writer = "FLA 7"},
    {"HTML", "<HTML>"},
    {"Windows projector", "MZwin"},
    {"Macintosh projector", kBinHexMark},
    {"BinHex", kBinHexMark},
    {"QuickTime", "moov"},
    {"text file", "text"},
    {"settings", "[" + std::string(kSettingsGroup) + "]", true},
    {"desktop registration", "[Desktop Entry]", true},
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

}  // namespace

TEST(FileReplacement, EveryWriterKeepsModeLinkAndNameAndLeavesNothing) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  StubFolder stubs;
  BuiltEffectRegistry registry;
  ASSERT_TRUE(registry.built());

  const fs::path inputs = scratchFolder();
  Inputs in;
  ASSERT_TRUE(prepareInputs(in, inputs, "Replaced", 200));

  // An old settings file must read as one.
  const std::string old = "[Old]\nvalue=kept\n";
  const std::string ended = ".quillora-" + std::to_string(test::endedProcessId()) + "-Ab12Cd.tmp";
  const std::string running = ".quillora-" + std::to_string(getppid()) + "-Ab12Cd.tmp";

  for (const Writer& row : kWriters) {
    const SavedFileWriter* writer = findSavedFileWriter(row.writer ? row.writer : row.name);
    ASSERT_NE(writer, nullptr) << row.name << " is not among the saved files' writers";
    for (const auto& place : kPlaces) {
      if (place.place == Place::LongestName && row.fixedName) continue;
      SCOPED_TRACE(std::string(row.name) + ", " + place.name);
      const fs::path base = inputs / "cases";
      fs::remove_all(base);
      const fs::path folder = base / "folder";
      fs::path target = folder / writer->target;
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
          if (writer->replaces) {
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
          !writer->replaces && (place.place == Place::PrivateFile || place.place == Place::Link);

      EXPECT_EQ(writer->write(in, folder, target), !refused);

      const std::string content = textOf(file);
      if (refused) {
        EXPECT_EQ(content, old) << "an effect never replaces a file";
      } else {
        EXPECT_NE(content.find(row.mark), std::string::npos) << content.substr(0, 64);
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
