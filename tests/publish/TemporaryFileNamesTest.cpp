// Temporary files have names of their own: two programs of one user working at once
// never write into each other's.
#include <gtest/gtest.h>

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
  // plain movie is neither read nor replaced nor removed.
  const fs::path theirs = fs::path(tempSubfolder().str()) / "_r00p_wqlp.dat";
  const std::vector<uint8_t> theirMovie = movieOfSize(100);
  writeFile(theirs, theirMovie);
  const fs::path beside = folder / "beside.swf";
  ASSERT_TRUE(document.exportSwf(PathString(beside.string()), -1, 0));
  EXPECT_EQ(readFileBytes(beside), readFileBytes(alone));
  EXPECT_EQ(readFileBytes(theirs), theirMovie);
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{"_r00p_wqlp.dat"});
}
