// DefineText, DefineText2 and DefineEditText: tables of (tag, version, bytes) drive
// writing and reading.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SwfRecordTestSupport.h"
#include "swf/DefineEditTextTag.h"
#include "swf/DefineText2Tag.h"
#include "swf/DefineTextTag.h"
#include "swf/GlyphRun.h"
#include "swf/TextStyleRecord.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Returns raw bytes so that a test can parse them again, and checks on the way that write()
// reports the size it produced.
std::vector<uint8_t> written(SwfTag& tag, uint8_t version) {
  SwfOutputBuffer buffer(version);
  const uint32_t count = tag.write(buffer);
  EXPECT_EQ(count, buffer.size());
  return buffer.bytes();
}

// Gives back the first tag if it is a Tag or a class derived from it, otherwise null. Asking for
// DefineTextTag therefore accepts a DefineText2Tag as well. The type is checked before release(),
// so a tag of the wrong class is still freed by the vector.
template <typename Tag>
std::unique_ptr<Tag> parsed(const std::vector<uint8_t>& bytes, uint8_t version) {
  SwfReader reader;
  loadReader(reader, bytes, version);
  reader.parseTags();
  auto tags = reader.takeTags();
  if (tags.empty() || !dynamic_cast<Tag*>(tags.front().get())) return nullptr;
  return std::unique_ptr<Tag>(static_cast<Tag*>(tags.front().release()));
}

std::unique_ptr<GlyphRun> run(std::initializer_list<GlyphEntry> entries) {
  auto glyphs = std::make_unique<GlyphRun>();
  for (const GlyphEntry& entry : entries) glyphs->addEntry(entry.glyphIndex, entry.advance);
  return glyphs;
}

// One glyph of index 0 and advance 640, as the glyph sprites show it.
std::unique_ptr<DefineTextTag> oneGlyph(std::unique_ptr<DefineTextTag> tag) {
  auto identity = std::make_unique<SwfMatrix>();
  // An identity set this way is written with explicit scales, the seven bytes from c9 in the
  // table; the default matrix of emptyText takes a single 00.
  identity->setIdentity();
  tag->set(5, std::make_unique<SwfRect>(-100, -200, 100, 200), std::move(identity), 0, 0);
  auto style = std::make_unique<TextStyleRecord>();
  style->setFontId(1);
  style->setColor(std::make_unique<SwfRgba>(0, 0xA0, 0, 0xFF));
  style->setOffsetX(0);
  style->setOffsetY(580);
  style->setHeight(600);
  // An x offset of 0 is still written when flagged; this one is not flagged.
  style->flags &= static_cast<uint8_t>(~TextStyleRecord::hasXOffsetFlag);
  tag->addRecord(std::move(style));
  tag->addRecord(run({{0, 640}}));
  return tag;
}

// The smallest valid frame for records: its bounds are written as 08 00 and its matrix as 00, so
// in the table rows the two bit counts start at the sixth body byte. It is a DefineText2Tag behind
// the base pointer, which is why those rows carry tag code 33.
std::unique_ptr<DefineTextTag> emptyText() {
  auto tag = std::make_unique<DefineText2Tag>();
  tag->setId(1);
  tag->setBounds(std::make_unique<SwfRect>());
  tag->setMatrix(std::make_unique<SwfMatrix>());
  return tag;
}

struct TextCase {
  const char* name;
  std::function<std::unique_ptr<DefineTextTag>()> build;
  std::string bytes;
};

// A header is a little-endian word with the code above six length bits: 5f 08 is 0x085F, code 33
// and length 31. Without the alpha byte the DefineText row is one shorter, de 02, code 11 and
// length 30. In both, 640 in 11 bits is 01010000000, giving 50 00 before the closing 00. Other
// tests pick rows by index, so new rows belong at the end.
const TextCase textCases[] = {
    // Glyph-index bits 0 (index 0), advance bits 11 (640 and a sign bit).
    {"DefineText2: one glyph", [] { return oneGlyph(std::make_unique<DefineText2Tag>()); },
     "5f 08 05 00 4e 70 c9 38 64 00 c9 00 00 40 00 00 00 0b 8e 01 00 00 a0 00 ff 44 02 58 02 01 50 00 00"},
    {"DefineText: colours without alpha", [] { return oneGlyph(std::make_unique<DefineTextTag>()); },
     "de 02 05 00 4e 70 c9 38 64 00 c9 00 00 40 00 00 00 0b 8e 01 00 00 a0 00 44 02 58 02 01 50 00 00"},
    {"an x offset is written although its flag is clear",
     [] {
       auto tag = emptyText();
       auto style = std::make_unique<TextStyleRecord>();
       style->setFontId(1);
       style->setHeight(240);
       // Assigned directly because setOffsetX would also set the flag. The style byte still comes
       // out as 89: 80 marks a style, 08 the font and 01 the x offset.
       style->xOffset = 20;
       tag->addRecord(std::move(style));
       // Index 2 takes 2 bits without a sign and advance 100 takes 7 and a sign, so 10 01100100 is
       // padded to 99 00.
       tag->addRecord(run({{2, 100}}));
       return tag;
     },
     "52 08 01 00 08 00 00 02 08 89 01 00 14 00 f0 00 01 99 00 00"},
    // Every run is opened by a style byte, as the format has it.
    {"a run without a style gets an empty one",
     [] {
       auto tag = emptyText();
       // The added style byte is a bare 80 with no fields. Index 1 in 1 bit and advance 10 in 5
       // bits then make 1 01010, padded to a8.
       tag->addRecord(run({{1, 10}}));
       return tag;
     },
     "4b 08 01 00 08 00 00 01 05 80 01 a8 00"},
    // The glyph count follows every style record, here 0 before the next style.
    {"a style without a run gets a zero glyph count",
     [] {
       auto tag = emptyText();
       auto font = std::make_unique<TextStyleRecord>();
       font->setFontId(1);
       // The height is stored only along with a font: 64 00 follows font id 01 00, while the
       // second style, 81, carries just its offset.
       font->setHeight(100);
       tag->addRecord(std::move(font));
       auto moved = std::make_unique<TextStyleRecord>();
       moved->setOffsetX(5);
       tag->addRecord(std::move(moved));
       tag->addRecord(run({{0, 0}}));
       return tag;
     },
     "53 08 01 00 08 00 00 00 01 88 01 00 64 00 00 81 05 00 01 00 00"},
};

}  // namespace

TEST(DefineTextTag, WritesAndReadsTheTable) {
  for (const TextCase& c : textCases) {
    SCOPED_TRACE(c.name);
    auto tag = c.build();
    EXPECT_EQ(hex(written(*tag, 6)), c.bytes);
    auto read = parsed<DefineTextTag>(bytesFromHex(c.bytes), 6);
    ASSERT_NE(read, nullptr);
    // The parsed pointer has the base type for both classes, so only the tag code shows that the
    // right one was made.
    EXPECT_EQ(read->tagCode(), tag->tagCode());
    EXPECT_EQ(read->getId(), tag->getId());
    // The widths that were read stay on as minimums, so they must equal the widths the built tag
    // used for the second writing to give the same bytes.
    EXPECT_EQ(read->minGlyphBits, tag->glyphBits);
    EXPECT_EQ(read->minAdvanceBits, tag->advanceBits);
    EXPECT_EQ(hex(written(*read, 6)), c.bytes);
  }
}

TEST(DefineTextTag, ReadsStylesAndRuns) {
  // Styles and runs share one list in stream order, so record 0 is the style and record 1 its run.
  // The casts below are unchecked and rely on that order.
  auto read = parsed<DefineTextTag>(bytesFromHex(textCases[0].bytes), 6);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->records.size(), 2u);
  const auto& style = static_cast<const TextStyleRecord&>(*read->records[0]);
  EXPECT_EQ(style.fontId, 1);
  EXPECT_EQ(style.yOffset, 580);
  EXPECT_EQ(style.height, 600);
  EXPECT_EQ(style.color->alpha, 0xFF);
  const auto& glyphs = static_cast<const GlyphRun&>(*read->records[1]);
  ASSERT_EQ(glyphs.entries.size(), 1u);
  EXPECT_EQ(glyphs.entries[0].advance, 640);

  auto rgb = parsed<DefineTextTag>(bytesFromHex(textCases[1].bytes), 6);
  ASSERT_NE(rgb, nullptr);
  EXPECT_TRUE(rgb->records[0]->rgbColors());
  // The bytes hold no alpha here; reading fills in full opacity.
  EXPECT_EQ(static_cast<const TextStyleRecord&>(*rgb->records[0]).color->alpha, 0xFF);

  // A style with no glyphs does not end the records.
  auto styles = parsed<DefineTextTag>(bytesFromHex(textCases[4].bytes), 6);
  ASSERT_NE(styles, nullptr);
  ASSERT_EQ(styles->records.size(), 3u);
  EXPECT_EQ(styles->records[2]->textRecordKind(), TextRecord::glyphRunKind);
}

TEST(DefineTextTag, AdvancesAreSigned) {
  // Advance field 0b110 in three bits.
  auto read = parsed<DefineTextTag>(bytesFromHex("4a 08 01 00 00 00 00 03 80 01 c0 00"), 6);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->records.size(), 2u);
  EXPECT_EQ(static_cast<const GlyphRun&>(*read->records[1]).entries.at(0).advance, -2);

  // A negative advance gets bits for its magnitude and a sign bit.
  auto tag = emptyText();
  // One width serves all advances, so the largest decides: 1000 needs 10 bits and the sign makes
  // 11, although 10 alone would fit in 5.
  tag->addRecord(run({{0, 10}, {0, -1000}}));
  const auto bytes = written(*tag, 6);
  EXPECT_EQ(tag->advanceBits, 11);
  auto back = parsed<DefineTextTag>(bytes, 6);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(static_cast<const GlyphRun&>(*back->records.at(1)).entries.at(1).advance, -1000);
}

// A glyph count is one byte, so 300 entries cannot stay in one run. The test does not fix where
// the split falls, only that no part exceeds 255 and that all entries return.
TEST(DefineTextTag, RunsLongerThanACountByteContinue) {
  auto tag = emptyText();
  auto glyphs = std::make_unique<GlyphRun>();
  for (int i = 0; i < 300; ++i) glyphs->addEntry(i % 3, 20);
  tag->addRecord(std::move(glyphs));
  const auto bytes = written(*tag, 6);
  auto read = parsed<DefineTextTag>(bytes, 6);
  ASSERT_NE(read, nullptr);
  size_t entries = 0;
  int lastIndex = -1;
  for (const auto& record : read->records) {
    // Continuation runs have style records between them, which hold no glyphs to count.
    if (record->textRecordKind() != TextRecord::glyphRunKind) continue;
    const auto& part = static_cast<const GlyphRun&>(*record);
    EXPECT_LE(part.entries.size(), 255u);
    entries += part.entries.size();
    lastIndex = part.entries.back().glyphIndex;
  }
  EXPECT_EQ(entries, 300u);
  EXPECT_EQ(lastIndex, 299 % 3);
}

// Entries of zero bits use up no input, so the declared counts alone would allow 200 * 127 = 25400
// of them. The reader has to stop at one entry per body bit, here 206 * 8 = 1648, and still return
// a tag.
TEST(DefineTextTag, ZeroBitEntriesCannotOutgrowTheBody) {
  // Bit counts 0 and 0, then 200 bytes that each declare 127 entries.
  std::string body = "01 00 00 00 00 00";
  for (int i = 0; i < 200; ++i) body += " 7f";
  const auto bodyBytes = bytesFromHex(body);
  // Length bits of 3F announce a separate four-byte length. The body of 206 bytes fits its lowest
  // byte; a body over 255 would be cut by the cast.
  std::vector<uint8_t> bytes = {0x7F, 0x08, static_cast<uint8_t>(bodyBytes.size()), 0, 0, 0};
  bytes.insert(bytes.end(), bodyBytes.begin(), bodyBytes.end());
  auto read = parsed<DefineTextTag>(bytes, 6);
  ASSERT_NE(read, nullptr);
  size_t entries = 0;
  for (const auto& record : read->records) {
    if (record->textRecordKind() == TextRecord::glyphRunKind) {
      entries += static_cast<const GlyphRun&>(*record).entries.size();
    }
  }
  EXPECT_LE(entries, bodyBytes.size() * 8);
}

TEST(DefineTextTag, ShiftIdsMovesFontsThatAreNamed) {
  auto tag = emptyText();
  auto named = std::make_unique<TextStyleRecord>();
  named->setFontId(3);
  tag->addRecord(std::move(named));
  auto unnamed = std::make_unique<TextStyleRecord>();
  unnamed->setOffsetX(4);
  tag->addRecord(std::move(unnamed));
  // The first argument moves both the tag's id, 1 to 11, and the named font, 3 to 13. A style that
  // names no font has to keep 0 and a clear flag, or it would start to refer to font 10.
  tag->shiftIds(10, 0, 0);
  EXPECT_EQ(tag->getId(), 11);
  EXPECT_EQ(static_cast<const TextStyleRecord&>(*tag->records[0]).fontId, 13);
  const auto& second = static_cast<const TextStyleRecord&>(*tag->records[1]);
  EXPECT_EQ(second.fontId, 0);
  EXPECT_EQ(second.flags & TextStyleRecord::hasFontFlag, 0);
  // clear() gives up the bounds and matrix as well as the records, so both must be set again
  // before the tag is reused.
  tag->clear();
  EXPECT_TRUE(tag->records.empty());
  EXPECT_EQ(tag->bounds(), nullptr);
  EXPECT_EQ(tag->matrix(), nullptr);
}

namespace {

// Together these make 0x8D31. The flags are stored high byte first, 8d 31, unlike the ids and
// heights around them.
constexpr uint16_t letterFieldFlags = DefineEditTextTag::hasTextFlag | DefineEditTextTag::readOnlyFlag |
                                      DefineEditTextTag::hasTextColorFlag | DefineEditTextTag::hasFontFlag |
                                      DefineEditTextTag::hasLayoutFlag | DefineEditTextTag::noSelectFlag |
                                      DefineEditTextTag::useOutlinesFlag;

std::unique_ptr<DefineEditTextTag> letterField() {
  auto tag = std::make_unique<DefineEditTextTag>();
  tag->set(4, std::make_unique<SwfRgba>(0xFF, 0, 0, 0xFF), "dummyletter");
  tag->setBounds(std::make_unique<SwfRect>(-1000, -640, 1000, 640));
  tag->fontId = 1;
  tag->fontHeight = 640;
  tag->alignment = DefineEditTextTag::alignCenter;
  // Added with |= so that flags already set by the calls above survive.
  tag->flags |= letterFieldFlags;
  tag->setInitialText("W");
  return tag;
}

struct EditCase {
  const char* name;
  std::function<std::unique_ptr<DefineEditTextTag>()> build;
  // Used for both writing and reading, since the bytes alone do not tell which text encoding they
  // use.
  uint8_t version;
  std::string bytes;
};

const EditCase editCases[] = {
    {"letter clip field", letterField, 6,
     "6a 09 04 00 5c 18 7d 16 01 40 00 8d 31 01 00 80 02 ff 00 00 ff 02 00 00 00 00 00 00 00 00 "
     "64 75 6d 6d 79 6c 65 74 74 65 72 00 57 00"},
    {"without text: the variable name only",
     [] {
       // No bounds are set, yet the format needs a rectangle, so the empty one, 08 00, is written.
       auto tag = std::make_unique<DefineEditTextTag>();
       tag->setId(2);
       tag->variableName = "abc";
       return tag;
     },
     6, "4a 09 02 00 08 00 00 00 61 62 63 00"},
    {"text in UTF-8 from version 6",
     [] {
       auto tag = std::make_unique<DefineEditTextTag>();
       tag->setId(3);
       tag->variableName = "v";
       // Setting the text also raises the text flag, the 80 in 80 00. E9 and 80 grow to two and
       // three bytes, so the length is 14 here against 11 in the version 5 row.
       tag->setInitialText("\xE9\x80");
       return tag;
     },
     6, "4e 09 03 00 08 00 80 00 76 00 c3 a9 e2 82 ac 00"},
    {"text in Windows-1252 before version 6",
     [] {
       auto tag = std::make_unique<DefineEditTextTag>();
       tag->setId(3);
       tag->variableName = "v";
       tag->setInitialText("\xE9\x80");
       return tag;
     },
     5, "4b 09 03 00 08 00 80 00 76 00 e9 80 00"},
};

}  // namespace

TEST(DefineEditTextTag, WritesAndReadsTheTable) {
  for (const EditCase& c : editCases) {
    SCOPED_TRACE(c.name);
    auto tag = c.build();
    EXPECT_EQ(hex(written(*tag, c.version)), c.bytes);
    auto read = parsed<DefineEditTextTag>(bytesFromHex(c.bytes), c.version);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getId(), tag->getId());
    EXPECT_EQ(read->flags, tag->flags);
    EXPECT_EQ(read->variableName, tag->variableName);
    // Both versions give back the single-byte text, whichever way it was stored.
    EXPECT_EQ(read->initialText, tag->initialText);
    EXPECT_EQ(hex(written(*read, c.version)), c.bytes);
  }
  auto read = parsed<DefineEditTextTag>(bytesFromHex(editCases[0].bytes), 6);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->fontId, 1);
  EXPECT_EQ(read->fontHeight, 640);
  EXPECT_EQ(read->alignment, DefineEditTextTag::alignCenter);
  EXPECT_EQ(read->textColor()->red, 0xFF);
  EXPECT_EQ(read->bounds()->ymin, -640);
}

// The only case here that does not write back the same bytes. Reading adds the layout flag,
// turning 0x8100 into 0x8120, and writing then adds nine zero bytes, one for alignment and four
// 16-bit values, so the length goes from 14 to 23.
TEST(DefineEditTextTag, AFieldReadWithAFontGainsALayout) {
  const auto bytes = bytesFromHex("4e 09 07 00 08 00 81 00 01 00 80 02 76 00 78 00");
  auto read = parsed<DefineEditTextTag>(bytes, 6);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->flags, 0x8120);
  EXPECT_EQ(read->variableName, "v");
  EXPECT_EQ(read->initialText, "x");
  EXPECT_EQ(hex(written(*read, 6)),
            "57 09 07 00 08 00 81 20 01 00 80 02 00 00 00 00 00 00 00 00 00 76 00 78 00");
}

// Reset is not the same as a new object: the id returns to 1 and the height to 100, but the font
// id is kept. The steps below build on that state, so their order matters.
TEST(DefineEditTextTag, ResetSetAndShift) {
  auto tag = letterField();
  tag->reset();
  EXPECT_EQ(tag->getId(), 1);
  EXPECT_EQ(tag->fontId, 1);  // the font stays
  EXPECT_EQ(tag->fontHeight, 100);
  EXPECT_EQ(tag->flags, 0);
  EXPECT_EQ(tag->bounds(), nullptr);
  EXPECT_EQ(tag->textColor(), nullptr);
  EXPECT_TRUE(tag->variableName.empty());

  // A colour flag without a colour is not written.
  tag->flags = DefineEditTextTag::hasTextColorFlag;
  tag->variableName = "a";
  EXPECT_EQ(hex(written(*tag, 6)), "48 09 01 00 08 00 00 00 61 00");

  tag->shiftIds(10, 0, 0);
  EXPECT_EQ(tag->getId(), 11);
  // The font id moves although no font flag is set; unlike the id of the tag, it is left alone
  // only when it is 0, which stands for no font.
  EXPECT_EQ(tag->fontId, 11);
  tag->fontId = 0;
  tag->shiftIds(10, 0, 0);
  EXPECT_EQ(tag->fontId, 0);
}
