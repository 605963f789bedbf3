#include <gtest/gtest.h>

#include <string>

#include "foundation/ui/FileTypeFilterList.h"

using namespace quillora;
using namespace std::string_literals;

namespace {

std::string descriptions(const FileTypeFilterList& list) {
  std::string all;
  for (const auto& group : list.groups()) all += "[" + group->description() + "]";
  return all;
}

}  // namespace

TEST(FileTypeFilterList, KnownPatternsAreDescribedExactly) {
  const struct {
    const char* pattern;
    const char* description;  // null: no description
  } cases[] = {
      {"*.qlp", "Quillora Project (*.qlp)"},
      {"*.swf", "Flash Animation (*.swf)"},
      {"*.fla", "Flash Movie (*.fla)"},
      {"*.exe", "Flash Projector (*.exe)"},
      // The table's own spellings, kept as they are.
      {"*.pct", "PICT (*.pict)"},
      {"*.psd", "Photoshop (*psd)"},
      {"*.tif", "TIFF (*.tiff)"},
      {"*.wmv", "Windows Media Video (*.wmv)"},
      {"*.aiff", "AIFF (*.aiff)"},
      // Exact comparison: letter case, spelling variants and near misses are unknown.
      {"*.PNG", nullptr},
      {"*.jpeg", nullptr},
      {"*.tiff", nullptr},
      {"png", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const char* found = describeFileType(c.pattern);
    if (c.description)
      EXPECT_STREQ(found, c.description) << c.pattern;
    else
      EXPECT_EQ(found, nullptr) << c.pattern;
  }
}

// The picture types the program reads, no others: a picture offered must open.
TEST(FileTypeFilterList, AllImagesListsEveryReadablePictureType) {
  FileTypeFilterList list;
  ASSERT_TRUE(list.addAllImages());
  ASSERT_EQ(list.groups().size(), 8u);
  EXPECT_EQ(descriptions(list),
            "[All Images][Bitmap (*.bmp)][GIF (*.gif)][JPEG (*.jpg;*.jpeg)][PNG (*.png)][TIFF (*.tif;*.tiff)]"
            "[Targa (*.tga)][All Files (*.*)]");
  EXPECT_EQ(list.groups()[0]->patternTexts().size(), 8u);
  EXPECT_EQ(list.buildFilterString(),
            "All Images\0*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.tga\0"
            "Bitmap (*.bmp)\0*.bmp\0GIF (*.gif)\0*.gif\0JPEG (*.jpg;*.jpeg)\0*.jpg;*.jpeg\0"
            "PNG (*.png)\0*.png\0TIFF (*.tif;*.tiff)\0*.tif;*.tiff\0Targa (*.tga)\0*.tga\0"
            "All Files (*.*)\0*.*\0\0"s);
  // Appended after what was there.
  list.clear();
  list.addExtension("*.txt", 0);
  list.addAllImages();
  EXPECT_EQ(list.groups().size(), 9u);
  EXPECT_EQ(list.groups()[0]->description(), "Text (*.txt)");
}

TEST(FileTypeFilterList, GroupsGoWhereTheIndexSays) {
  FileTypeFilterList list;
  list.addExtension("*.qlp", 0);
  list.addAllFiles(1);
  EXPECT_EQ(list.buildFilterString(), "Quillora Project (*.qlp)\0*.qlp\0All Files (*.*)\0*.*\0\0"s);

  list.addExtension("*.swf", -5);  // negative: front
  list.addExtension("*.fla", 99);  // past the end: appended
  list.addExtension("*.gif", 3);   // at the end: appended
  list.addExtension("*.bmp", 1);   // before position 1
  list.addExtension("*.xyz", 2);   // unknown: empty description
  EXPECT_EQ(descriptions(list),
            "[Flash Animation (*.swf)][Bitmap (*.bmp)][][Quillora Project (*.qlp)][All Files (*.*)]"
            "[GIF (*.gif)][Flash Movie (*.fla)]");
  EXPECT_EQ(list.groups()[2]->joinedPatterns(), "*.xyz");

  list.clear();
  EXPECT_TRUE(list.groups().empty());
  EXPECT_EQ(list.buildFilterString(), "\0"s);
}

TEST(FileTypeFilterList, PatternTextsSplitAtSemicolons) {
  const struct {
    std::string text;
    std::vector<std::string> patterns;
  } cases[] = {
      {"*.jpg;*.jpeg;*.jpe", {"*.jpg", "*.jpeg", "*.jpe"}},
      {"*.a;;*.b;", {"*.a", "*.b"}},  // empty segments name nothing
      {"", {}},
      {";", {}},
      // Only the first 255 characters count: the pattern that crosses the limit is cut.
      {std::string(250, 'x') + ";*.abcdef", {std::string(250, 'x'), "*.ab"}},
  };
  for (const auto& c : cases) EXPECT_EQ(FilterPattern(c.text).patterns(), c.patterns) << c.text;

  FileTypeFilterList list;
  const std::string_view texts[] = {"*.jpg;*.jpeg", "*.png"};
  list.addGroup("Pictures", texts, 0);
  EXPECT_EQ(list.buildFilterString(), "Pictures\0*.jpg;*.jpeg;*.png\0\0"s);
}

TEST(FileTypeFilterList, FilterTextStaysWithin512BytesAndWellFormed) {
  FileTypeFilterList list;
  const std::string description(100, 'd');
  for (int i = 0; i < 10; ++i) {
    const std::string pattern = "*.e" + std::to_string(i);
    const std::string_view patterns[] = {pattern};
    list.addGroup(description, patterns, i);
  }
  const std::string text = list.buildFilterString();
  // Each group takes 100 + 1 + 4 + 1 bytes: four fit with the final NUL, the fifth would not.
  EXPECT_EQ(text.size(), 4u * 106 + 1);
  EXPECT_LE(text.size(), FileTypeFilterList::kMaxFilterText);
  EXPECT_EQ(text.substr(text.size() - 7), "\0*.e3\0\0"s);
}
