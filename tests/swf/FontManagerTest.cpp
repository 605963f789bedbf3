// Collecting the characters of a movie per font and turning each group of fonts into one
// DefineFont2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CodePageInUse.h"
#include "swf/FontManager.h"
#include "swf/SwfFileWriter.h"
#include "swf/TextFont.h"

using namespace quillora;

namespace {

// The tests gather text in a FontManager with addText, then call buildFontTags and look at what it
// leaves behind: an entry per distinct font, and pending DefineFont2 tags that entries may share.
// Building also rewrites the text of the entries into sorted glyph lists without repeats and takes
// font ids from the caller's counter, so texts are checked before and after it. Where no writer is
// passed the glyphs follow the code page bytes; a writer brings in the movie version, which can
// change their order.
TextFont makeFont(const char* face, int size, uint32_t color = 0xFFFFFF, bool bold = false) {
  TextFont font;
  EXPECT_TRUE(font.font.setFaceName(face));
  font.font.setSize(size);
  font.font.setBold(bold);
  font.color = color;
  return font;
}

// Each code is cut to its low byte, so the result compares with a string only while the tag holds
// code page bytes; U+20AC would come out as 0xAC.
std::string codesOf(const DefineFont2Tag& tag) {
  std::string codes;
  for (uint16_t code : tag.codes()) codes += static_cast<char>(code);
  return codes;
}

}  // namespace

TEST(FontManager, CollectsTextPerFontAndSortsTheGlyphs) {
  FontManager manager;
  const TextFont arial = makeFont("Arial", 32);
  manager.addText(arial, "Hello", 1);
  manager.addText(arial, "World", 1);
  ASSERT_EQ(manager.entries().size(), 1u);
  EXPECT_EQ(manager.entries()[0]->text, "HelloWorld");

  uint16_t counter = 0;
  EXPECT_TRUE(manager.buildFontTags(nullptr, counter));
  // The ten letters collected shrink to seven: the repeated l and o are dropped, and capitals come
  // first because the order is by code.
  EXPECT_EQ(manager.entries()[0]->text, "HWdelor");
  ASSERT_EQ(manager.pendingFontTags().size(), 1u);
  EXPECT_EQ(codesOf(*manager.pendingFontTags()[0]), "HWdelor");
}

TEST(FontManager, MatchingRulesGiveEntries) {
  const struct {
    const char* name;
    TextFont first;
    TextFont second;
    int flags;
    size_t entries;
    size_t fontTags;
    uint16_t codePage = 1252;
  } cases[] = {
      {"sizes with the size ignored", makeFont("Arial", 32), makeFont("Arial", 48), 1, 1, 1},
      {"sizes apart", makeFont("Arial", 32), makeFont("Arial", 48), 2, 2, 1},
      {"face names in another case", makeFont("Arial", 32), makeFont("arial", 32), 1, 1, 1},
      // Yo and yo: capital and small in Cyrillic, a diaeresis and a cedilla in Western.
      {"face names in the code page's other case", makeFont("\xA8", 32), makeFont("\xB8", 32), 1, 1, 1, 1251},
      {"faces of signs", makeFont("\xA8", 32), makeFont("\xB8", 32), 1, 2, 2},
      {"colours", makeFont("Arial", 32, 0xFFFFFF), makeFont("Arial", 32, 0x0000FF), 1, 2, 1},
      {"weights", makeFont("Arial", 32), makeFont("Arial", 32, 0xFFFFFF, true), 1, 2, 2},
      {"faces", makeFont("Arial", 32), makeFont("Times New Roman", 32), 1, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be in force before addText compares the face names: 0xA8 and 0xB8 match under 1251
    // and stay two faces under 1252.
    const test::CodePageInUse inUse(c.codePage);
    FontManager manager;
    manager.addText(c.first, "ab", c.flags);
    manager.addText(c.second, "bc", c.flags);
    EXPECT_EQ(manager.entries().size(), c.entries);
    uint16_t counter = 0;
    manager.buildFontTags(nullptr, counter);
    EXPECT_EQ(manager.pendingFontTags().size(), c.fontTags);
    // The counter moves once per tag, not per entry: the two colours make two entries but leave it
    // at 1.
    EXPECT_EQ(counter, c.fontTags);
    // Where both fonts share an entry, the second font must find the one made for the first;
    // otherwise it must find its own, which was added last.
    EXPECT_EQ(manager.findEntry(c.second), manager.entries().back().get());
  }
}

TEST(FontManager, ColoursOfOneFaceShareTheFontTag) {
  FontManager manager;
  const TextFont white = makeFont("Arial", 32, 0xFFFFFF);
  const TextFont red = makeFont("Arial", 32, 0x0000FF);
  manager.addText(white, "ab", 1);
  manager.addText(red, "ca", 1);
  uint16_t counter = 0;
  manager.buildFontTags(nullptr, counter);
  ASSERT_EQ(manager.entries().size(), 2u);
  EXPECT_EQ(manager.entries()[0]->fontId, 1);
  EXPECT_EQ(manager.entries()[1]->fontId, 1);
  // Entries that share a tag also share its glyph list: "ab" and "ca" are merged, and both entries
  // get "abc".
  EXPECT_EQ(manager.entries()[0]->text, "abc");
  EXPECT_EQ(manager.entries()[1]->text, "abc");
  ASSERT_EQ(manager.pendingFontTags().size(), 1u);
  EXPECT_EQ(manager.pendingFontTags()[0]->getId(), 1);
}

TEST(FontManager, FontIdsComeFromTheCounterInListOrder) {
  FontManager manager;
  manager.addText(makeFont("Times New Roman", 20), "x", 1);
  manager.addText(makeFont("Arial", 20), "y", 1);
  manager.addText(makeFont("Times New Roman", 40, 0xFF), "z", 1);
  // The counter holds the last id given out and is raised before use, so 3 makes the first font 4.
  // The third entry has the face of the first and takes 4 again, which leaves the counter at 5.
  uint16_t counter = 3;
  manager.buildFontTags(nullptr, counter);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(manager.entries()[0]->fontId, 4);
  EXPECT_EQ(manager.entries()[1]->fontId, 5);
  EXPECT_EQ(manager.entries()[2]->fontId, 4);
  ASSERT_EQ(manager.pendingFontTags().size(), 2u);
  EXPECT_EQ(manager.pendingFontTags()[0]->getId(), 4);
  EXPECT_EQ(manager.pendingFontTags()[1]->getId(), 5);
  EXPECT_EQ(codesOf(*manager.pendingFontTags()[0]), "xz");

  // A second build replaces the pending tags rather than adding to them.
  manager.buildFontTags(nullptr, counter);
  EXPECT_EQ(manager.pendingFontTags().size(), 2u);
  // Ids are not reused by a second build: the counter stood at 5, so the first new tag is 6.
  EXPECT_EQ(manager.pendingFontTags()[0]->getId(), 6);
}

TEST(FontManager, AnEmptyTextStillMakesAnEntry) {
  FontManager manager;
  manager.addText(makeFont("Arial", 12), {}, 0);
  ASSERT_EQ(manager.entries().size(), 1u);
  EXPECT_EQ(manager.entries()[0]->text, "");
  uint16_t counter = 0;
  manager.buildFontTags(nullptr, counter);
  ASSERT_EQ(manager.pendingFontTags().size(), 1u);
  EXPECT_EQ(manager.pendingFontTags()[0]->glyphCount(), 0u);
}

// Unicode movies code the euro sign as U+20AC, after e acute (U+E9): the glyphs follow the
// codes, so the font tag's code table stays ascending.
TEST(FontManager, GlyphsGoInTheOrderOfTheMovieCodes) {
  const struct {
    uint8_t version;
    const char* glyphs;
  } cases[] = {{5, "A\x80\xE9"}, {6, "A\xE9\x80"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    FontManager manager;
    // The literal is split because a hex escape takes every hex digit that follows: "\x80A" would
    // be read as one escape. The repeated 0xE9 must give one glyph.
    manager.addText(makeFont("Arial", 32),
                    "\xE9\x80"
                    "A\xE9",
                    1);
    SwfFileWriter writer;
    // The version must be set before buildFontTags, which orders the glyphs by it.
    writer.setHeader(2000, 2000, 12, c.version);
    uint16_t counter = 0;
    manager.buildFontTags(&writer, counter);
    EXPECT_EQ(manager.entries()[0]->text, c.glyphs);
    // The tag is still given the code page byte 0x80 for the euro sign in both versions; only its
    // place changes.
    EXPECT_EQ(codesOf(*manager.pendingFontTags()[0]), c.glyphs);
  }
}

TEST(FontManager, ClearKeepsPendingTagsAndFindsNothing) {
  FontManager manager;
  const TextFont arial = makeFont("Arial", 32);
  manager.addText(arial, "a", 1);
  uint16_t counter = 0;
  manager.buildFontTags(nullptr, counter);
  // Drops the entries, and with them what findEntry can return, but the tag already built stays
  // pending.
  manager.clear();
  EXPECT_TRUE(manager.entries().empty());
  EXPECT_EQ(manager.findEntry(arial), nullptr);
  EXPECT_EQ(manager.pendingFontTags().size(), 1u);
}
