/*
 * Checks the conversion between single-byte Windows-1252 text and the bytes stored in a movie.
 * From version 6 the stored form is UTF-8; version 5 keeps the bytes as they are, so the version
 * passed in decides every result. Length limits and the character codes for fonts follow the same
 * split.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"
#include "swf/SwfTextEncoding.h"

using namespace quillora;
using namespace quillora::test;

namespace {

std::string hexOf(const std::string& text) {
  return hex(std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

TEST(SwfTextEncoding, UnicodeMoviesGetUtf8AndOlderOnesTheBytes) {
  const struct {
    const char* text;
    std::string utf8;
  } cases[] = {
      {"Abc", "41 62 63"},         {"\xE9", "c3 a9"},  // e acute: two bytes
      {"\x80", "e2 82 ac"},                            // euro sign: three bytes
      {"\x9F\xFF", "c5 b8 c3 bf"}, {"\x81", "c2 81"},  // undefined in the code page: the control code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(hexOf(encodeSwfText(c.text, 6)), c.utf8);
    EXPECT_EQ(encodeSwfText(c.text, 5), c.text);
    const auto bytes = bytesFromHex(c.utf8);
    EXPECT_EQ(decodeSwfText(std::string(bytes.begin(), bytes.end()), 8), c.text);
  }
}

TEST(SwfTextEncoding, DecodingIsLenient) {
  // A character the code page lacks, a stray continuation byte, a cut sequence.
  EXPECT_EQ(decodeSwfText("\xE4\xB8\x80x", 6), "?x");
  // Bytes that do not form a whole UTF-8 sequence come back unchanged instead of being dropped.
  EXPECT_EQ(decodeSwfText("a\x80", 6), "a\x80");
  EXPECT_EQ(decodeSwfText("\xE2\x82", 6), "\xE2\x82");
  EXPECT_EQ(decodeSwfText("\xC3\xA9", 5), "\xC3\xA9");
}

TEST(SwfTextEncoding, ByteLimitsNeverSplitACharacter) {
  // The limit counts encoded bytes: 61 e2 82 ac needs 4, so a limit of 3 drops the whole euro
  // sign.
  EXPECT_EQ(hexOf(encodeSwfText("a\x80", 6, 3)), "61");
  EXPECT_EQ(hexOf(encodeSwfText("a\x80", 6, 4)), "61 e2 82 ac");
  EXPECT_EQ(encodeSwfText(std::string(300, 'n'), 5, 255).size(), 255u);
}

TEST(SwfTextEncoding, FontCodes) {
  EXPECT_EQ(swfCharacterCode('A', 6), 'A');
  EXPECT_EQ(swfCharacterCode(0x80, 6), 0x20AC);
  EXPECT_EQ(swfCharacterCode(0x80, 5), 0x80);
  // E9 has the same number in the code page and in Unicode, unlike 80.
  EXPECT_EQ(swfCharacterCode(0xE9, 6), 0xE9);
}
