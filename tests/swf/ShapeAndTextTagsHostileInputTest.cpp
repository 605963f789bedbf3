// Tag bodies from hostile files: random bytes and cut-off tags must read without crashes,
// reads outside the body or runaway allocation (the sanitizer build watches), and what
// was read must write again.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "SwfRecordTestSupport.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

using namespace quillora;
using namespace quillora::test;

namespace {

const uint16_t codes[] = {TagCode::DefineShape,   TagCode::DefineShape2,   TagCode::DefineShape3,
                          TagCode::DefineFont,    TagCode::DefineFontInfo, TagCode::DefineFontInfo2,
                          TagCode::DefineFont2,   TagCode::DefineText,     TagCode::DefineText2,
                          TagCode::DefineEditText};

std::vector<uint8_t> tagBytes(uint16_t code, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes = tagHeaderBytes(code, static_cast<uint32_t>(body.size()), true);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// Parses the bytes as one tag and writes what was read; the result must parse again.
void readAndRewrite(const std::vector<uint8_t>& bytes, uint8_t version) {
  SwfReader reader;
  loadReader(reader, bytes, version);
  reader.parseTags();
  auto tags = reader.takeTags();
  ASSERT_EQ(tags.size(), 1u);
  SwfOutputBuffer out(version);
  tags[0]->write(out);
  SwfReader again;
  loadReader(again, out.bytes(), version);
  again.parseTags();
  EXPECT_EQ(again.takeTags().size(), 1u);
}

}  // namespace

TEST(ShapeAndTextTagsHostileInput, RandomBodiesReadSafely) {
  std::mt19937 random(20240611);
  // Bytes that make counts large or flags full are the interesting ones.
  const uint8_t favourites[] = {0x00, 0xFF, 0x7F, 0x80, 0x3F, 0x10, 0x12, 0x40, 0x1F};
  for (uint16_t code : codes) {
    SCOPED_TRACE(code);
    for (int round = 0; round < 300; ++round) {
      const size_t length = random() % 80;
      std::vector<uint8_t> body(length);
      for (uint8_t& b : body)
        b = (random() % 2) ? favourites[random() % std::size(favourites)] : random() % 256;
      readAndRewrite(tagBytes(code, body), round % 2 ? 6 : 5);
    }
  }
}

TEST(ShapeAndTextTagsHostileInput, HugeDeclaredCountsInSmallBodies) {
  const std::vector<std::pair<uint16_t, std::string>> cases = {
      // 65535 fill styles, then line styles, in 5 bytes.
      {TagCode::DefineShape2, "01 00 00 ff ff ff ff ff"},
      // A style change with new styles declaring 65535 styles of each kind.
      {TagCode::DefineShape3, "01 00 00 00 00 10 80 ff ff ff ff ff ff"},
      {TagCode::DefineFont2, "01 00 8c 00 ff 41 ff ff"},
      {TagCode::DefineFont, "01 00 fe ff"},
      {TagCode::DefineText2, "01 00 00 00 00 00 ff ff ff ff ff ff"},
      {TagCode::DefineEditText, "01 00 f8 ff ff"},
  };
  for (const auto& [code, body] : cases) {
    SCOPED_TRACE(body);
    readAndRewrite(tagBytes(code, bytesFromHex(body)), 6);
  }
}

TEST(ShapeAndTextTagsHostileInput, EveryCutOfAGoodTagReadsSafely) {
  // A DefineShape with gradients and bitmaps, a DefineFont2 with layout and kerning, a
  // DefineText2, a letter field: each cut at every length.
  const std::vector<std::pair<uint16_t, std::string>> tags = {
      {TagCode::DefineShape3,
       "01 00 58 00 7d 00 01 f4 00 03 12 0e 51 40 02 00 11 22 33 ff ff 44 55 66 00 41 07 00 c9 00 00 40 00 "
       "00 00 "
       "ff 00 00 ff 01 14 00 00 00 00 ff 11 34 ca 29 ee 32 00"},
      {TagCode::DefineFont2,
       "04 00 84 00 01 58 02 00 06 00 08 00 0b 00 10 00 10 c0 40 41 00 ac 20 20 03 c8 00 00 00 58 02 bc 02 "
       "08 00 "
       "58 00 4b 15 10 00 00 01 00 41 00 ac 20 ce ff"},
      {TagCode::DefineText2,
       "05 00 4e 70 c9 38 64 00 c9 00 00 40 00 00 00 0b 8e 01 00 00 a0 00 ff 44 02 58 02 01 50 00 00"},
      {TagCode::DefineEditText,
       "04 00 5c 18 7d 16 01 40 00 8d 31 01 00 80 02 ff 00 00 ff 02 00 00 00 00 00 00 00 00 64 75 6d 6d 79 "
       "00 57 00"},
  };
  for (const auto& [code, body] : tags) {
    const auto whole = bytesFromHex(body);
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
      SCOPED_TRACE(cut);
      readAndRewrite(
          tagBytes(code, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut))), 6);
    }
  }
}
