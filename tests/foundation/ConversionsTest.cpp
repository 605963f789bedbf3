/*
 * Checks the conversions between text, numbers, strings and colours against fixed inputs and
 * results. Most tests run a table of cases through one function, with the input as the failure
 * message. Output variables start with a value that differs from an expected zero, so a function
 * that forgets to write its result fails. One test changes the locale of the whole process and has
 * to put it back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <string>

#include "foundation/util/Conversions.h"
#include "foundation/util/Utf8Prefix.h"
#include "support/TestSupport.h"

using namespace quillora;

// Leading white space and one sign are accepted, and reading stops at the first character that
// doesn't fit: "3.9" gives 3, and "- 5" gives 0 because a space follows the sign.
TEST(Conversions, ParsesIntegersTheWayTheCLibraryDoes) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {" \t\n-17", -17},
      {"+8", 8},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"3.9", 3},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},  // saturate
  };
  for (const auto& c : cases) {
    int32_t value = 1;
    EXPECT_EQ(parseInt(c.text, value), c.value) << c.text;
    // The number is delivered twice, as the return value and through the reference, and the two
    // must agree.
    EXPECT_EQ(value, c.value) << c.text;
  }
  int32_t value = 1;
  EXPECT_EQ(parseInt(nullptr, value), 0);
}

TEST(Conversions, ParsesDecimalsWithAPointWhateverTheLocale) {
  // A desktop with a comma locale must still read "2.5" as 2.5.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  // The comma ends the number under a German locale too, so "3,5" reads as 3. A 0x prefix is read
  // as hexadecimal.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"2.5", 2.5}, {" -0.125", -0.125}, {"1e3", 1000.0}, {"7", 7.0},
      {".5", 0.5},  {"3,5", 3.0},        {"x", 0.0},      {"0x10", 16.0},
  };
  for (const auto& c : cases) {
    double value = -1;
    parseDouble(c.text, value);
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
  // The locale belongs to the process, so later tests would otherwise run with the German one.
  if (german) std::setlocale(LC_ALL, "C");
}

TEST(Conversions, FormatsIntegers) {
  EXPECT_EQ(formatInt(0), "0");
  EXPECT_EQ(formatInt(-1234), "-1234");
  // The smallest value has no positive counterpart in 32 bits, so formatting by negating first
  // would overflow.
  EXPECT_EQ(formatInt(INT32_MIN), "-2147483648");
}

TEST(Conversions, WideAndUtf8UnitsFollowTheCodePage) {
  EXPECT_EQ(toWideString("A\x80\xE9\x9F"), u"A\u20AC\u00E9\u0178");
  EXPECT_EQ(toWideString(""), u"");

  // Each character becomes one 16-bit unit holding up to two UTF-8 bytes: 0x9F is U+0178, encoded
  // as C5 B8, giving 0xC5B8.
  const struct {
    const char* text;
    std::u16string units;
  } cases[] = {
      {"A", {0x41}},
      {"\xE9", {0xC3A9}},  // two-byte sequence, high byte first
      {"\x80", {0xE282}},  // the euro's three bytes lose the last
      {"a\x9F", {0x61, 0xC5B8}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(toUtf8Units(c.text), c.units) << c.text;
  EXPECT_TRUE(toUtf8Units(nullptr).empty());
}

TEST(Conversions, PascalStringsCountTheirBytes) {
  PascalString pascal{};
  toPascalString(pascal, "abc");
  EXPECT_EQ(test::hex({pascal.begin(), pascal.begin() + 4}), "03 61 62 63");

  const std::string longText(300, 'z');
  // The count is a single byte, so 300 characters are cut to 255, which fill indexes 1 to 255.
  toPascalString(pascal, longText);
  EXPECT_EQ(pascal[0], 255);
  EXPECT_EQ(pascal[255], 'z');

  const std::vector<uint8_t> bytes = test::bytesFromHex("03 61 62 63 ff 00");
  std::string text;
  // The result points behind the string just read, here one count byte and three characters, so
  // strings stored in a row can be read in turn.
  EXPECT_EQ(fromPascalString(text, bytes), bytes.data() + 4);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(fromPascalString(text, std::span(bytes).subspan(5)), bytes.data() + 6);  // empty text
  EXPECT_EQ(text, "");
  text = "old";
  EXPECT_EQ(fromPascalString(text, std::span(bytes).subspan(4)), nullptr);  // counts 255, holds 1
  EXPECT_EQ(text, "");
  EXPECT_EQ(fromPascalString(text, {}), nullptr);
}

TEST(Conversions, PacksRgbaWithRedInTheLowByte) {
  EXPECT_EQ(packRgba(0x11, 0x22, 0x33, 0x44), 0x44332211u);
  EXPECT_EQ(packRgba(0x1FF, 0, 0, 0x100), 0x000000FFu);  // each component is 8 bits
  static_assert(packRgba(255, 255, 255, 255) == 0xFFFFFFFFu);
}

// A long name is shown as its beginning and end around an ellipsis, counted in characters
// and never cut inside one; the end, which names the file, keeps the larger half.
TEST(Conversions, LongUtf8TextIsShortenedInTheMiddle) {
  const std::string ellipsis = "\xE2\x80\xA6";
  // The ellipsis counts as one character: a limit of 6 leaves 5, split into 2 at the start and 3
  // at the end.
  const struct {
    std::string text;
    size_t maxCharacters;
    std::string shown;
  } cases[] = {
      {"short.qlp", 9, "short.qlp"},
      {"abcdefghij", 5, "ab" + ellipsis + "ij"},
      {"abcdefghij", 6, "ab" + ellipsis + "hij"},
      // Two-byte and three-byte characters count as one each.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 5,
       "\xC3\xA9\xC3\xA9" + ellipsis + "\xC3\xA9\xC3\xA9"},
      {"\xD0\x94\xD0\xBE\xD0\xBA\xE2\x82\xAC\xE2\x82\xAC", 5,
       "\xD0\x94\xD0\xBE\xD0\xBA\xE2\x82\xAC\xE2\x82\xAC"},
      {"\xD0\x94\xD0\xBE\xD0\xBA\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 4,
       "\xD0\x94" + ellipsis + "\xE2\x82\xAC\xE2\x82\xAC"},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ShortenedInTheMiddle(c.text, c.maxCharacters), c.shown) << c.text;
  // A file name of 250 bytes fits the menu.
  const std::string shown = utf8ShortenedInTheMiddle("/home/me/" + std::string(250, 'n') + ".qlp", 100);
  // The limit of 100 leaves 99 one-byte characters beside the ellipsis, which is one character but
  // three bytes.
  EXPECT_EQ(shown.size(), 99u + ellipsis.size());
  EXPECT_EQ(shown.substr(0, 9), "/home/me/");
  EXPECT_EQ(shown.substr(shown.size() - 4), ".qlp");
}
