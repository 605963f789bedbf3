/*
 * Checks the program's message texts and the TextBuffer that loads and holds them. The table tests
 * look up known ids and then walk the rows for clashes and lengths. The buffer tests cover failed
 * loads, growth, comparison, number parsing and conversion from UTF-16 to single-byte text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/util/StringTable.h"
#include "foundation/util/TextBuffer.h"

using namespace quillora;

TEST(StringTable, HoldsTheMessagesByTheirIds) {
  const struct {
    uint32_t id;
    const char* text;
  } cases[] = {
      {61403, "Error"},
      {61441, "Invalid Input"},
      {61446, "Please enter a valid Tracing value for the text (%d - %d)"},
      {61461, "Please enter a valid filename for the QuickTime movie."},
      {61462, "Publish Error"},
      {61463, "An error occurred while trying to publish the SWF file."},
      {61467, "An error occurred while trying to publish the QuickTime Movie file."},
      {61471, "Please enter a valid document height (%d-%d)"},
      {143, "The output location does not exist. Please choose a valid location to output the files to."},
      {144, "clickTAG"},
  };
  for (const auto& c : cases) {
    TextBuffer text(c.id);
    EXPECT_STREQ(text.text(), c.text) << c.id;
  }
}

// Other parts of the program add rows; a repeated id would hide one of two texts.
TEST(StringTable, IdsAreUniqueAndTextsFitTheLoadBuffer) {
  std::set<uint32_t> seen;
  for (const StringTableRow& row : stringTableRows()) {
    // insert reports false in second when the id is already in the set.
    EXPECT_TRUE(seen.insert(row.id).second) << "repeated id " << row.id;
    EXPECT_LE(std::string(row.text).size(), static_cast<size_t>(TextBuffer::kMaxStringLength)) << row.id;
    EXPECT_FALSE(std::string(row.text).empty()) << row.id;
  }
}

TEST(TextBuffer, AMissingStringKeepsTheText) {
  TextBuffer text;
  EXPECT_STREQ(text.text(), "");
  // The capacity counts the terminating zero, so even an empty text has 1 and "four" needs 5.
  EXPECT_EQ(text.capacity(), 1u);
  ASSERT_TRUE(text.assign("kept"));
  EXPECT_FALSE(text.loadString(3));
  EXPECT_FALSE(text.loadString(70000));
  EXPECT_STREQ(text.text(), "kept");
  // A constructor has no result to report a failed load, so a missing id shows only as an empty
  // text.
  EXPECT_STREQ(TextBuffer(12345).text(), "");
}

TEST(TextBuffer, GrowsToTheNeededSizeAndNeverShrinks) {
  TextBuffer text;
  EXPECT_FALSE(text.assign(nullptr));
  ASSERT_TRUE(text.assign("four"));
  EXPECT_EQ(text.capacity(), 5u);
  ASSERT_TRUE(text.assign("ab"));
  EXPECT_EQ(text.capacity(), 5u);
  EXPECT_STREQ(text.text(), "ab");
  EXPECT_EQ(text.length(), 2);
  // Source and destination overlap here: the text "ab" is replaced by its own last character, so
  // the copy must cope with reading from the buffer it writes to.
  ASSERT_TRUE(text.assign(text.text() + 1));  // its own tail
  EXPECT_STREQ(text.text(), "b");
}

TEST(TextBuffer, ComparesConvertsAndTakesWideText) {
  TextBuffer text;
  text.assign("Arial");
  EXPECT_TRUE(text.equals("Arial", true));
  EXPECT_FALSE(text.equals("ARIAL", true));
  EXPECT_TRUE(text.equals("ARIAL", false));
  EXPECT_FALSE(text.equals("Aria", false));
  EXPECT_FALSE(text.equals(nullptr, false));

  text.assign("  -42px");
  // Leading blanks are skipped and parsing stops at the first character that cannot belong to the
  // number.
  EXPECT_EQ(text.toInt(), -42);
  text.assign("2.5e1x");
  EXPECT_DOUBLE_EQ(text.toDouble(), 25.0);

  const char16_t wide[] = u"\u20AC5 \u00E9\u4E2D";
  ASSERT_TRUE(text.assignWide(wide));
  // The euro sign becomes byte 80 and the accented e byte E9, as in Windows-1252; the Chinese
  // character has no place there and turns into a question mark. The literal is split because a
  // hex escape would otherwise take in the 5 that follows.
  EXPECT_STREQ(text.text(),
               "\x80"
               "5 \xE9?");
  EXPECT_FALSE(text.assignWide(static_cast<const char16_t*>(nullptr)));

  std::unique_ptr<char16_t[]> owned(new char16_t[3]{u'o', u'k', 0});
  // This overload takes over the array, so owned is empty after the call.
  ASSERT_TRUE(text.assignWide(std::move(owned)));
  EXPECT_STREQ(text.text(), "ok");
}
