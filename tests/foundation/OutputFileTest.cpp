#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/ui/NewFile.h"
#include "foundation/ui/TextFile.h"
#include "support/TestSupport.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

size_t entriesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(PrepareNewFile, MakesWayOnlyWhenAllowed) {
  const fs::path folder = test::scratchFolder();
  const fs::path existing = folder / "page.html";
  const fs::path missing = folder / "new.html";
  const FileCreateInfo info{0x51754C61, {true, false}};  // changes nothing here

  writeFile(existing, "old");
  EXPECT_FALSE(prepareNewFile(existing.string(), &info, false));
  EXPECT_EQ(contentOf(existing), "old");

  EXPECT_TRUE(prepareNewFile(existing.string(), nullptr, true));
  EXPECT_TRUE(fs::exists(existing));
  EXPECT_EQ(fs::file_size(existing), 0u);

  EXPECT_TRUE(prepareNewFile(missing.string(), &info, false));
  EXPECT_EQ(fs::file_size(missing), 0u);

  // A failed creation is a failure, not a success.
  EXPECT_FALSE(prepareNewFile((folder / "no" / "such.html").string(), nullptr, true));
  // A folder is not deleted to make way.
  fs::create_directory(folder / "sub");
  EXPECT_FALSE(prepareNewFile((folder / "sub").string(), nullptr, true));
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
  EXPECT_FALSE(prepareNewFile("", nullptr, true));
}

TEST(TextFile, TextReplacesTheFileOnlyWhenComplete) {
  const fs::path folder = test::scratchFolder();
  const fs::path target = folder / "index.html";
  writeFile(target, "previous page");

  {
    TextFile file;
    ASSERT_TRUE(file.create(target.string(), nullptr, true));
    file.stream() << "<HTML>\n"
                  << "</HTML>\n";
    // Until the file is closed the previous page is still there.
    EXPECT_EQ(contentOf(target), "previous page");
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(file.close());  // nothing open: nothing to do
  }
  EXPECT_EQ(contentOf(target), "<HTML>\n</HTML>\n");
  EXPECT_EQ(entriesIn(folder), 1u);  // no temporary file left behind

  // A write failure keeps the previous file and says so.
  {
    TextFile file;
    ASSERT_TRUE(file.create(target.string(), nullptr, true));
    file.stream() << "half a page";
    file.stream().setstate(std::ios::badbit);
    EXPECT_FALSE(file.close());
    EXPECT_TRUE(file.stream().fail());
  }
  EXPECT_EQ(contentOf(target), "<HTML>\n</HTML>\n");
  EXPECT_EQ(entriesIn(folder), 1u);

  // The destructor completes a file that is still open.
  const fs::path fresh = folder / "fresh.txt";
  {
    TextFile file;
    ASSERT_TRUE(file.create(fresh.string(), nullptr, false));
    file.stream() << "line\n";
  }
  EXPECT_EQ(contentOf(fresh), "line\n");
  EXPECT_EQ(entriesIn(folder), 2u);
}

TEST(TextFile, RefusesWhatItMayNotReplace) {
  const fs::path folder = test::scratchFolder();
  const fs::path target = folder / "index.html";
  writeFile(target, "keep me");

  TextFile file;
  EXPECT_FALSE(file.create(target.string(), nullptr, false));
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(file.create(folder.string(), nullptr, true));
  EXPECT_FALSE(file.create((folder / "missing" / "a.txt").string(), nullptr, true));
  EXPECT_FALSE(file.create("", nullptr, true));
  EXPECT_EQ(contentOf(target), "keep me");
  EXPECT_EQ(entriesIn(folder), 1u);

  // Without permission to replace, a file that appears while the text is written wins.
  const fs::path late = folder / "late.txt";
  ASSERT_TRUE(file.create(late.string(), nullptr, false));
  file.stream() << "ours";
  writeFile(late, "theirs");
  EXPECT_FALSE(file.close());
  EXPECT_EQ(contentOf(late), "theirs");
  EXPECT_EQ(entriesIn(folder), 2u);
}
