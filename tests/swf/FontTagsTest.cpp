// DefineFont2, DefineFont and DefineFontInfo(2): tables of (tag, version, bytes) drive
// writing and reading.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SwfRecordTestSupport.h"
#include "swf/DefineFont2Tag.h"
#include "swf/DefineFontInfo2Tag.h"
#include "swf/DefineFontInfoTag.h"
#include "swf/DefineFontTag.h"
#include "swf/EndShapeRecord.h"
#include "swf/StraightEdgeRecord.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// A glyph shape of (14 + 10 x edges) bits, rounded up to bytes: one-bit fill indexes, the
// given number of one-twip horizontal edges and the end.
std::unique_ptr<SwfShape> glyphShape(int edges) {
  auto shape = std::make_unique<SwfShape>();
  // One fill bit and no line bits make the first byte of each shape 0x10, as seen in the byte
  // tables below.
  shape->setBits(1, 0);
  for (int i = 0; i < edges; ++i) {
    // A distance of 1 needs two signed bits, which makes ten bits per edge. With one edge the
    // shape is 8 + 10 + 6 = 24 bits, the bytes 10 c0 40.
    shape->addRecord(std::make_unique<StraightEdgeRecord>(1, 0, StraightEdgeRecord::horizontalLine));
  }
  shape->addRecord(std::make_unique<EndShapeRecord>());
  return shape;
}

// Has layout but no glyphs, so the bytes show the fixed fields alone: the layout ends with the
// three measures and a kerning count of 0.
std::unique_ptr<DefineFont2Tag> emptyFont() {
  auto font =
      std::make_unique<DefineFont2Tag>("Ab", 3, DefineFont2Tag::hasLayoutFlag | DefineFont2Tag::ansiFlag);
  font->ascent = 800;
  font->descent = 200;
  return font;
}

// 'A' with an empty outline and a second letter (by default the euro sign, Windows-1252
// 0x80), a kerning pair.
std::unique_ptr<DefineFont2Tag> twoGlyphFont(uint16_t second = 0x80,
                                             uint8_t flags = DefineFont2Tag::hasLayoutFlag |
                                                             DefineFont2Tag::ansiFlag) {
  // The glyph shapes and bounds are handed over to the tag. The second code is a parameter because
  // it decides whether a Unicode twin is added on writing: 0x80 gets one before version 6, 0xE9
  // does not.
  auto font = std::make_unique<DefineFont2Tag>("X", 4, flags);
  font->ascent = 800;
  font->descent = 200;
  font->addGlyph('A', glyphShape(0), 600, nullptr);  // bounds (0, 0, 0, 0)
  font->addGlyph(second, glyphShape(1), 700, std::make_unique<SwfRect>(0, -700, 600, 0));
  font->kerningRecords.push_back({'A', second, -50});
  return font;
}

// One row drives both directions. The font comes from a function so that the test builds a fresh
// one, and the bytes are the whole tag with its header: 13 0c is code 48 with a body of 19 bytes.
struct Font2Case {
  const char* name;
  std::function<std::unique_ptr<DefineFont2Tag>()> build;
  uint8_t version;
  std::string bytes;
  // The code table as read back.
  std::vector<uint16_t> codes;
};

// Glyph count, offsets, shapes. Offsets count from the start of the offset table, whose three
// 16-bit entries take 6 bytes: the shapes of 2 and 3 bytes start at 6 and 8, and the last entry,
// 11, is the code table's.
const std::string twoGlyphTables = "02 00 06 00 08 00 0b 00 10 00 10 c0 40";
// Ascent, descent, leading, advances, bounds and the number of kerning pairs; the pairs themselves
// follow in each case. The zero rectangle takes 5 + 4 x 1 bits, so 2 bytes; the other needs 11
// signed bits for -700, which makes 5 + 4 x 11 = 49 bits, so 7 bytes.
const std::string twoGlyphLayout = "20 03 c8 00 00 00 58 02 bc 02 08 00 58 00 4b 15 10 00 00 01 00";
// The same with the second glyph again as a third: its shape, advance and bounds.
const std::string twinnedTables = "03 00 08 00 0a 00 0d 00 10 00 10 00 10 c0 40 10 c0 40";
const std::string twinnedLayout =
    "20 03 c8 00 00 00 58 02 bc 02 bc 02 08 00 58 00 4b 15 10 00 00 58 00 4b 15 10 00 00 02 00";

// Other tests pick rows 3 and 8 by index, so new rows belong at the end. The byte strings above
// must stay defined before this table, as its initialisers join them at start-up in order of
// definition.
const Font2Case font2Cases[] = {
    // No glyphs: no offsets, code table offset 2.
    {"no glyphs, version 5",
     [] { return emptyFont(); },
     5,
     "13 0c 03 00 90 00 02 41 62 00 00 02 00 20 03 c8 00 00 00 00 00",
     {}},
    {"no glyphs, version 6: wide codes, no ANSI",
     [] { return emptyFont(); },
     6,
     "13 0c 03 00 84 00 02 41 62 00 00 02 00 20 03 c8 00 00 00 00 00",
     {}},
    // Letters from 0xA0 up are their own Unicode codes: one byte each, nothing added.
    {"two glyphs, version 5: byte codes",
     [] { return twoGlyphFont(0xE9); },
     5,
     "2e 0c 04 00 90 00 01 58 " + twoGlyphTables + " 41 e9 " + twoGlyphLayout + " 41 e9 ce ff",
     {0x41, 0xE9}},
    // The euro sign is U+20AC in a Unicode movie, in the code table and in kerning.
    {"two glyphs, version 6: Unicode codes",
     [] { return twoGlyphFont(); },
     6,
     "32 0c 04 00 84 00 01 58 " + twoGlyphTables + " 41 00 ac 20 " + twoGlyphLayout + " 41 00 ac 20 ce ff",
     {0x41, 0x20AC}},
    // Before version 6 the euro sign stays 0x80 and comes once more as U+20AC, last; the
    // codes take 16 bits, and the pair is kerned under both codes (72 bytes: a long header).
    {"two glyphs, version 5: the euro sign also under its Unicode code",
     [] { return twoGlyphFont(); },
     5,
     "3f 0c 48 00 00 00 04 00 94 00 01 58 " + twinnedTables + " 41 00 80 00 ac 20 " + twinnedLayout +
         " 41 00 80 00 ce ff 41 00 ac 20 ce ff",
     {0x41, 0x80, 0x20AC}},
    {"without layout",
     [] { return twoGlyphFont(0x80, DefineFont2Tag::ansiFlag | 0x03); },
     5,
     "1e 0c 04 00 17 00 01 58 " + twinnedTables + " 41 00 80 00 ac 20",
     {0x41, 0x80, 0x20AC}},
    // Codes not declared as the code page's are not given Unicode twins.
    {"without the ANSI flag",
     [] { return twoGlyphFont(0x80, DefineFont2Tag::boldFlag); },
     5,
     "15 0c 04 00 01 00 01 58 " + twoGlyphTables + " 41 80",
     {0x41, 0x80}},
    {"name with the id appended",
     [] {
       auto font = std::make_unique<DefineFont2Tag>("Arial", 12, DefineFont2Tag::ansiFlag);
       // The id becomes part of the written name: "Arial" with id 12 is stored as the seven
       // characters "Arial12".
       font->appendId = true;
       return font;
     },
     5,
     "10 0c 0c 00 10 00 07 41 72 69 61 6c 31 32 00 00 02 00",
     {}},
    {"name in UTF-8 from version 6",
     [] { return std::make_unique<DefineFont2Tag>("Caf\xE9", 2, DefineFont2Tag::ansiFlag); },
     6,
     "0e 0c 02 00 04 00 05 43 61 66 c3 a9 00 00 02 00",
     {}},
    {"name in Windows-1252 before version 6",
     [] { return std::make_unique<DefineFont2Tag>("Caf\xE9", 2, DefineFont2Tag::ansiFlag); },
     5,
     "0d 0c 02 00 10 00 04 43 61 66 e9 00 00 02 00",
     {}},
};

// Gives null when the body yields no tag or the first tag is of another type. The type is checked
// before release(), so the cast holds and ownership passes to the caller without a leak.
std::unique_ptr<DefineFont2Tag> parsedFont2(const std::vector<uint8_t>& bytes, uint8_t version) {
  SwfReader reader;
  loadReader(reader, bytes, version);
  reader.parseTags();
  auto tags = reader.takeTags();
  if (tags.empty() || !dynamic_cast<DefineFont2Tag*>(tags.front().get())) return nullptr;
  return std::unique_ptr<DefineFont2Tag>(static_cast<DefineFont2Tag*>(tags.front().release()));
}

// Every write in these tests passes through here, so the size a tag reports is checked against the
// bytes it put out each time.
std::vector<uint8_t> written(SwfTag& tag, uint8_t version) {
  SwfOutputBuffer buffer(version);
  const uint32_t count = tag.write(buffer);
  EXPECT_EQ(count, buffer.size());
  return buffer.bytes();
}

}  // namespace

TEST(DefineFont2Tag, WritesAndReadsTheTable) {
  for (const Font2Case& c : font2Cases) {
    SCOPED_TRACE(c.name);
    auto font = c.build();
    // Writing adapts the flags to the version, such as 0x90 stored as 0x84 in version 6, but only
    // in the output: the field must keep its value so the font can be written for another version.
    const uint8_t storedFlags = font->flags;
    EXPECT_EQ(hex(written(*font, c.version)), c.bytes);
    EXPECT_EQ(font->flags, storedFlags);

    auto read = parsedFont2(bytesFromHex(c.bytes), c.version);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getId(), font->getId());
    // Compared with the row's own codes, not the built font's: a font built with two glyphs reads
    // back with three when a Unicode twin was added.
    EXPECT_EQ(read->codes(), c.codes);
    EXPECT_EQ(read->codeCopy(), read->codes());
    // Holds for the rows without layout too, so code may index advances and bounds by glyph
    // whatever the flags say.
    EXPECT_EQ(read->advances().size(), read->glyphCount());
    EXPECT_EQ(read->glyphBounds().size(), read->glyphCount());
    // A font read back writes the same bytes. A font that already has 0x80 and 0x20AC must not be
    // given a second twin, nor a name its id again.
    EXPECT_EQ(hex(written(*read, c.version)), c.bytes);
  }
}

TEST(DefineFont2Tag, ReadsNamesCodesAndLayout) {
  auto read = parsedFont2(bytesFromHex(font2Cases[3].bytes), 6);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name, "X");
  // Layout (0x80) and wide codes (0x04); the ANSI flag the font was built with is not written in
  // version 6.
  EXPECT_EQ(read->flags, 0x84);
  EXPECT_TRUE(read->codesAreWide());
  EXPECT_EQ(read->codes(), (std::vector<uint16_t>{0x41, 0x20AC}));
  EXPECT_EQ(read->advances(), (std::vector<int16_t>{600, 700}));
  EXPECT_EQ(read->glyphBounds()[1]->ymin, -700);
  EXPECT_EQ(read->ascent, 800);
  EXPECT_EQ(read->descent, 200);
  ASSERT_EQ(read->kerningRecords.size(), 1u);
  EXPECT_EQ(read->kerningRecords[0].code2, 0x20AC);
  EXPECT_EQ(read->kerningRecords[0].adjustment, -50);
  // Reading keeps the offsets of the glyphs only. After writing, the list also has the code
  // table's offset, which would be 11 here.
  EXPECT_EQ(read->offsets(), (std::vector<uint32_t>{6, 8}));

  auto utf8 = parsedFont2(bytesFromHex(font2Cases[8].bytes), 6);
  ASSERT_NE(utf8, nullptr);
  // The two UTF-8 bytes c3 a9 come back as the single code page byte.
  EXPECT_EQ(utf8->name, "Caf\xE9");
}

// The stored wide-codes flag rules, not the buffer's version.
TEST(DefineFont2Tag, WideCodesReadStayWideInAnOlderMovie) {
  auto read = parsedFont2(bytesFromHex(font2Cases[3].bytes), 6);
  ASSERT_NE(read, nullptr);
  // Narrowing by version would cut 0x20AC to one byte, so the version 5 buffer must receive
  // exactly the version 6 bytes.
  const auto bytes = written(*read, 5);
  EXPECT_EQ(hex(bytes), font2Cases[3].bytes);
}

TEST(DefineFont2Tag, OffsetsOfThreeGlyphs) {
  DefineFont2Tag font("", 1, 0);
  font.addGlyph('a', glyphShape(0), 0, nullptr);  // 2 bytes
  font.addGlyph('b', glyphShape(1), 0, nullptr);  // 3 bytes
  font.addGlyph('c', glyphShape(2), 0, nullptr);  // 5 bytes
  const auto bytes = written(font, 5);
  EXPECT_EQ(hex(bytes),
            "1c 0c 01 00 00 00 00 03 00 08 00 0a 00 0d 00 12 00 10 00 10 c0 40 10 c0 70 10 00 61 62 63");
  // Four entries of 2 bytes put the first shape at 8; adding the shape sizes 2, 3 and 5 gives 10,
  // 13 and 18, the last being the code table.
  EXPECT_EQ(font.offsets(), (std::vector<uint32_t>{8, 10, 13, 18}));
}

// 32-bit offsets as soon as the largest offset, the code table's, would not fit 16 bits.
TEST(DefineFont2Tag, WideOffsetsWhenAnyOffsetNeedsThem) {
  // The two rows sit on either side of the limit. 52423 edges make 524244 bits, 65531 bytes, and
  // with two 16-bit entries the code table is at 4 + 65531 = 65535, which still fits. One more
  // edge gives 65532 bytes and an offset of 65536, so the entries grow to 4 bytes and the offset
  // becomes 8 + 65532 = 65540.
  const struct {
    int edges;
    uint32_t shapeBytes;
    bool wide;
  } cases[] = {{52423, 65531, false}, {52424, 65532, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edges);
    DefineFont2Tag font("", 1, DefineFont2Tag::hasLayoutFlag);
    font.addGlyph('I', glyphShape(c.edges), 512, nullptr);
    const auto bytes = written(font, 5);
    // A body this long has a 6-byte header, and the font id takes two more bytes, which puts the
    // flags at index 8.
    const uint8_t flags = bytes[8];
    EXPECT_EQ((flags & DefineFont2Tag::wideOffsetsFlag) != 0, c.wide);
    const uint32_t entry = c.wide ? 4 : 2;
    ASSERT_EQ(font.offsets().size(), 2u);
    EXPECT_EQ(font.offsets()[0], 2 * entry);
    EXPECT_EQ(font.offsets()[1], 2 * entry + c.shapeBytes);
    EXPECT_EQ(font.offsets()[1], c.wide ? 65540u : 65535u);

    auto read = parsedFont2(bytes, 5);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->glyphCount(), 1u);
    // The end record counts as one more than the edges.
    EXPECT_EQ(read->shapes()[0]->records().size(), static_cast<size_t>(c.edges) + 1);
    EXPECT_EQ(read->codes(), (std::vector<uint16_t>{'I'}));
    EXPECT_EQ(read->advances(), (std::vector<int16_t>{512}));
  }
}

TEST(DefineFont2Tag, ResetAndClear) {
  auto font = twoGlyphFont();
  font->languageCode = 3;
  // Returns the single fields to their defaults, including the layout flag, which goes off.
  font->reset();
  EXPECT_EQ(font->getId(), 1);
  EXPECT_EQ(font->flags, DefineFont2Tag::ansiFlag);
  EXPECT_EQ(font->ascent, 0);
  EXPECT_EQ(font->languageCode, 0);
  EXPECT_EQ(font->glyphCount(), 2u);  // the tables stay
  font->clear();
  EXPECT_EQ(font->glyphCount(), 0u);
  EXPECT_TRUE(font->codes().empty());
  EXPECT_TRUE(font->kerningRecords.empty());
  EXPECT_TRUE(font->name.empty());
  // clear() left the id at the 1 that reset() gave it, so a shift by 5 makes 6.
  font->shiftIds(5, 0, 0);
  EXPECT_EQ(font->getId(), 6);
}

TEST(DefineFont2Tag, HostileCountsAreBoundedByTheBody) {
  // 65535 glyphs and 65535 kerning records declared in a body of a few bytes.
  const std::string bytes = "0e 0c 01 00 80 00 00 ff ff 02 00 04 00 10 00";
  auto read = parsedFont2(bytesFromHex(bytes), 6);
  ASSERT_NE(read, nullptr);
  // After the glyph count only six bytes are left, room for three 16-bit offsets, so no more than
  // three glyphs may be made.
  EXPECT_LE(read->glyphCount(), 3u);
  // The lists must stay equally long even when the body ends early, since they are indexed
  // together.
  EXPECT_EQ(read->codes().size(), read->glyphCount());
  EXPECT_EQ(read->advances().size(), read->glyphCount());
}

TEST(DefineFontTag, WritesTheOffsetTableAndReadsItBack) {
  std::vector<std::unique_ptr<SwfShape>> shapes;
  // Shapes of 2, 3, 5 and 2 bytes, which is where the relative offsets 0, 2, 5 and 10 come from.
  for (int edges : {0, 1, 2, 0}) shapes.push_back(glyphShape(edges));
  DefineFontTag font;
  // Offsets relative to the first shape, raised by the table size.
  font.set({0, 2, 5, 10}, std::move(shapes), 9, true);
  EXPECT_EQ(font.offsets(), (std::vector<uint32_t>{8, 10, 13, 18}));
  const auto bytes = written(font, 5);
  // DefineFont stores no glyph count: a reader gets it from the first offset, here 8 / 2 = 4
  // shapes. Unlike DefineFont2 there is no extra entry after the last shape.
  EXPECT_EQ(hex(bytes), "96 02 09 00 08 00 0a 00 0d 00 12 00 10 00 10 c0 40 10 c0 70 10 00 10 00");

  SwfReader reader;
  loadReader(reader, bytes, 5);
  reader.parseTags();
  auto tags = reader.takeTags();
  ASSERT_EQ(tags.size(), 1u);
  auto* read = dynamic_cast<DefineFontTag*>(tags[0].get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->getId(), 9);
  EXPECT_EQ(read->offsets(), (std::vector<uint32_t>{8, 10, 13, 18}));
  ASSERT_EQ(read->shapes().size(), 4u);
  EXPECT_EQ(read->shapes()[2]->records().size(), 3u);
  EXPECT_EQ(hex(written(*read, 5)), hex(bytes));

  read->clear();
  EXPECT_TRUE(read->shapes().empty());
  EXPECT_TRUE(read->offsets().empty());
}

TEST(DefineFontTag, AFirstOffsetBeyondTheBodyIsNotBelieved) {
  SwfReader reader;
  loadReader(reader, bytesFromHex("86 02 01 00 fe ff 00 00"), 5);
  reader.parseTags();
  auto tags = reader.takeTags();
  ASSERT_EQ(tags.size(), 1u);
  auto* read = dynamic_cast<DefineFontTag*>(tags[0].get());
  ASSERT_NE(read, nullptr);
  // The first offset, 0xFFFE, would stand for 32767 glyphs, but the body has 4 bytes after the id,
  // enough for two offsets.
  EXPECT_LE(read->shapes().size(), 2u);
}

namespace {

// The function returns the base type so that one table can hold both DefineFontInfo and
// DefineFontInfo2.
struct FontInfoCase {
  const char* name;
  std::function<std::unique_ptr<DefineFontInfoTag>()> build;
  uint8_t version;
  std::string bytes;
};

const FontInfoCase fontInfoCases[] = {
    {"byte codes", [] { return std::make_unique<DefineFontInfoTag>(2, "Arial", "AB", 0); }, 5,
     "4b 03 02 00 05 41 72 69 61 6c 00 41 42"},
    {"wide codes, version 5", [] { return std::make_unique<DefineFontInfoTag>(2, "Arial", "A\x80", 0x01); },
     5, "4d 03 02 00 05 41 72 69 61 6c 01 41 00 80 00"},
    {"wide codes, version 6: Unicode",
     [] { return std::make_unique<DefineFontInfoTag>(2, "Arial", "A\x80", 0x01); }, 6,
     "4d 03 02 00 05 41 72 69 61 6c 01 41 00 ac 20"},
    {"with the id appended",
     [] {
       auto tag = std::make_unique<DefineFontInfoTag>(7, "Arial", "", 0x04);
       tag->appendId = true;
       return tag;
     },
     5, "4a 03 07 00 06 41 72 69 61 6c 37 04"},
    {"DefineFontInfo2 with its language code",
     [] {
       auto tag = std::make_unique<DefineFontInfo2Tag>(2, "Arial", "A", 0x01);
       // A value other than 0 shows the byte's place in the output: after the flags and before the
       // codes.
       tag->languageCode = 1;
       return std::unique_ptr<DefineFontInfoTag>(std::move(tag));
     },
     6, "8c 0f 02 00 05 41 72 69 61 6c 01 01 41 00"},
};

}  // namespace

TEST(DefineFontInfoTag, WritesAndReadsTheTable) {
  for (const FontInfoCase& c : fontInfoCases) {
    SCOPED_TRACE(c.name);
    auto tag = c.build();
    EXPECT_EQ(hex(written(*tag, c.version)), c.bytes);

    SwfReader reader;
    loadReader(reader, bytesFromHex(c.bytes), c.version);
    reader.parseTags();
    auto tags = reader.takeTags();
    ASSERT_EQ(tags.size(), 1u);
    auto* read = dynamic_cast<DefineFontInfoTag*>(tags[0].get());
    ASSERT_NE(read, nullptr);
    // The cast above accepts both kinds of tag, so the tag code is what tells that DefineFontInfo2
    // came back as itself.
    EXPECT_EQ(read->tagCode(), tag->tagCode());
    EXPECT_EQ(read->fontId, tag->fontId);
    // Only the number of codes is compared here; their values are covered by writing the tag
    // again.
    EXPECT_EQ(read->codes.size(), tag->codes.size());
    EXPECT_EQ(hex(written(*read, c.version)), c.bytes);
  }
}

TEST(DefineFontInfoTag, TheReaderMakesItWithTheDefaultFont) {
  SwfReader reader;
  for (uint16_t code : {TagCode::DefineFontInfo, TagCode::DefineFontInfo2}) {
    auto tag = reader.createTag(code, 0);
    auto* info = dynamic_cast<DefineFontInfoTag*>(tag.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "Times New Roman");
    EXPECT_EQ(info->fontId, 1);
    EXPECT_EQ(info->flags, 0);
    EXPECT_TRUE(info->codes.empty());
  }
  DefineFontInfoTag info;
  info.clearName();
  EXPECT_TRUE(info.name.empty());
  // A tag made directly also starts with font id 1, so a shift by 3 gives 4.
  info.shiftIds(3, 0, 0);
  EXPECT_EQ(info.fontId, 4);
}

TEST(DefineFontInfoTag, WideCodesRunToTheEndOfTheTag) {
  SwfReader reader;
  // Three and a half codes: the odd byte is no code.
  loadReader(reader, bytesFromHex("4c 03 01 00 01 41 01 41 00 42 00 43 00 44"), 5);
  reader.parseTags();
  auto tags = reader.takeTags();
  ASSERT_EQ(tags.size(), 1u);
  auto* read = dynamic_cast<DefineFontInfoTag*>(tags[0].get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name, "A");
  // The tag has no count of codes. Its body is 12 bytes, of which id, name and flags take 5; the 7
  // left hold three 16-bit codes, and the final 44 is dropped rather than read as half a code.
  EXPECT_EQ(read->codes, (std::vector<uint16_t>{'A', 'B', 'C'}));
}
