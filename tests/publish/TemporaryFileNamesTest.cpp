// Temporary files have names of their own: two programs of one user working at once
// never write into each other's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PublishTestSupport.h"
#include "SampleProject.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/UniqueTempFile.h"
#include "swf/PrivateTempFolder.h"

using namespace quillora;
using namespace quillora::test;

TEST(TemporaryFileNames, EachIsNewAndOfItsOwn) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  // Another program's file under the name the unique part is put into.
  const fs::path planted = fs::path(tempSubfolder().str()) / "movie.dat";
  writeText(planted, "theirs");
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    PathString path;
    ASSERT_TRUE(createUniqueTempFile("movie.dat", path));
    EXPECT_EQ(path.getFolder(false), tempSubfolder());
    EXPECT_TRUE(path.getFileName(false).starts_with("movie-")) << path;
    EXPECT_EQ(tempEntryOwner(path.getFileName(false)), getpid()) << path;
    EXPECT_EQ(path.getExtension(true), ".dat") << path;
    EXPECT_TRUE(fs::is_regular_file(path.str()) && fs::file_size(path.str()) == 0) << path;
    EXPECT_TRUE(names.insert(path).second) << path << " was handed out twice";
  }
  EXPECT_EQ(textOf(planted), "theirs");
  for (const std::string& name : names) fs::remove(name);
}

TEST(TemporaryFileNames, ACompressedExportUsesNoFixedName) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  BuiltEffectRegistry registry;
  ASSERT_TRUE(registry.built());
  TextDocument document;
  ASSERT_TRUE(document.setMovieSize(200, 100));
  auto item = std::make_unique<TextItem>();
  item->setText("Ours");
  ASSERT_TRUE(item->font().font.setFaceName("Arial"));
  document.insertItem(std::move(item), 0);
  document.setCompress(true);

  const fs::path folder = scratchFolder();
  const fs::path alone = folder / "alone.swf";
  ASSERT_TRUE(document.exportSwf(PathString(alone.string()), -1, 0));
  EXPECT_TRUE(temporaryFiles().empty());

  // Another program's export in progress under the name every export once shared: its
  // plain movie is neither read nor replaced nor removed. What an export killed midway
  // left goes, whatever program makes the next one.
  const fs::path theirs = fs::path(tempSubfolder().str()) / "_r00p_wqlp.dat";
  const std::vector<uint8_t> theirMovie = movieOfSize(100);
  writeFile(theirs, theirMovie);
  writeFile(fs::path(tempSubfolder().str()) /
                ("_r00p_wqlp-" + std::to_string(test::endedProcessId()) + "-Ab12Cd.dat"),
            theirMovie);
  const fs::path beside = folder / "beside.swf";
  ASSERT_TRUE(document.exportSwf(PathString(beside.string()), -1, 0));
  EXPECT_EQ(readFileBytes(beside), readFileBytes(alone));
  EXPECT_EQ(readFileBytes(theirs), theirMovie);
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{"_r00p_wqlp.dat"});
}

// A start clears what killed programs and hosts left in the private folder, and nothing
// of a process that runs (another program of the user, a host, this one) or of a name it
// cannot read a process from.
TEST(TemporaryFileNames, OnlyTheEntriesOfEndedProcessesAreRemoved) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = tempSubfolder().str();
  const std::string ended = std::to_string(test::endedProcessId());
  const std::string running = std::to_string(getppid());
  PathString ours;
  ASSERT_TRUE(createUniqueTempFile("_r00p_wqlp.dat", ours));
  const fs::path outside = scratchFolder() / "outside.txt";
  writeText(outside, "kept");

  enum class Kind { File, Folder, Link };
  const struct {
    std::string name;
    Kind kind;
    bool removed;
  } cases[] = {
      {"_r00p_wqlp-" + ended + "-Ab12Cd.dat", Kind::File, true},
      {"~projfscmd-" + ended + "-Ab12Cd", Kind::File, true},
      {"preview-" + ended + "-Ab12Cd", Kind::Folder, true},
      // The link goes, what it points to stays.
      {"pbflate-" + ended + "-Ab12Cd.swf", Kind::Link, true},
      {"_r00p_wqlp-" + running + "-Ab12Cd.dat", Kind::File, false},
      {"preview-" + running + "-Ab12Cd", Kind::Folder, false},
      {"_r00p_wqlp-Ab12Cd.dat", Kind::File, false},
      {"notes-" + ended + ".txt", Kind::File, false},
      {"movie-" + ended + "-Ab12.dat", Kind::File, false},
      {"-" + ended + "-Ab12Cd.dat", Kind::File, false},
  };
  for (const auto& c : cases) {
    const fs::path entry = folder / c.name;
    switch (c.kind) {
      case Kind::File:
        writeText(entry, "movie");
        break;
      case Kind::Folder:
        fs::create_directory(entry);
        writeText(entry / "preview.swf", "movie");
        break;
      case Kind::Link:
        fs::create_symlink(outside, entry);
        break;
    }
  }
  EXPECT_EQ(removeDeadProcessesTempEntries(), 4);
  for (const auto& c : cases) {
    EXPECT_EQ(fs::symlink_status(folder / c.name).type() == fs::file_type::not_found, c.removed) << c.name;
  }
  EXPECT_TRUE(fs::exists(ours.str()));
  EXPECT_EQ(textOf(outside), "kept");
}
