#include <gtest/gtest.h>

#include "foundation/util/Windows1252.h"

using namespace quillora;

TEST(Windows1252, MapsBytesToUnicodeAndBack) {
  const struct {
    uint8_t byte;
    char16_t unicode;
  } cases[] = {
      {0x41, 0x0041}, {0x80, 0x20AC},  // euro sign, not a C1 control
      {0x85, 0x2026}, {0x8A, 0x0160}, {0x92, 0x2019}, {0x99, 0x2122}, {0x9F, 0x0178},  // Y with diaeresis
      {0x81, 0x0081},  // undefined in the code page: kept as the control code
      {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x00, 0x0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(windows1252ToUnicode(c.byte), c.unicode);
    EXPECT_EQ(unicodeToWindows1252(c.unicode), c.byte);
  }
  EXPECT_FALSE(unicodeToWindows1252(0x0080).has_value());  // the euro's byte is taken
  EXPECT_FALSE(unicodeToWindows1252(0x4E2D).has_value());
}

TEST(Windows1252, ComparesIgnoringCaseIncludingAccentedLetters) {
  EXPECT_TRUE(equalsIgnoreCase1252("Arial", "aRIAL"));
  EXPECT_TRUE(equalsIgnoreCase1252("\xC9toile \x8A", "\xE9TOILE \x9A"));  // E acute, S caron
  EXPECT_TRUE(equalsIgnoreCase1252("\x9F", "\xFF"));
  EXPECT_FALSE(equalsIgnoreCase1252("\xD7", "\xF7"));  // multiplication and division signs
  EXPECT_FALSE(equalsIgnoreCase1252("Arial", "Arial "));
}
