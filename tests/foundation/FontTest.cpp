#include <gtest/gtest.h>

#include "foundation/ui/Font.h"

#include FT_BBOX_H
#include FT_OUTLINE_H

#include <climits>
#include <string>
#include <utility>

#include "foundation/ui/FontRecord.h"

using namespace quillora;

// Arial resolves to Liberation Sans, whose metrics are Arial's: 2048 units per em,
// Windows ascent 1854 and descent 434, "A" 1366 wide, the blank 569.

TEST(Font, StartsAsArialTwelveRegularAndResolvesToAFace) {
  Font font;
  EXPECT_STREQ(font.getFaceName(), "Arial");
  EXPECT_EQ(font.getSize(), 12);
  EXPECT_EQ(font.logFont().height, -12);
  EXPECT_FALSE(font.isBold());
  EXPECT_FALSE(font.isItalic());
  EXPECT_STREQ(font.getStyleText(), "Regular");
  EXPECT_EQ(font.resolvedFamily(), "Liberation Sans");
  ASSERT_NE(font.ftFace(), nullptr);
  EXPECT_EQ(font.ftFace()->units_per_EM, 2048);
}

TEST(Font, MetricsFollowTheWindowsAscentDescentAndHorizontalMetrics) {
  const struct {
    int size;
    int ascent, height, widthA, widthBlank, advanceEmA;
  } cases[] = {
      // ascent = rnd(1854 s / 2048), height = ascent + rnd(434 s / 2048), widths likewise
      {12, 11, 14, 8, 3, 683},   // advance em: rnd(8 * 1024 / 12)
      {32, 29, 36, 21, 9, 672},  // rnd(21 * 1024 / 32)
      {1024, 927, 1144, 683, 285, 683},
  };
  Font font;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    ASSERT_TRUE(font.setSize(c.size));
    EXPECT_EQ(font.getAscent(), c.ascent);
    EXPECT_EQ(font.getHeight(), c.height);
    EXPECT_EQ(font.getCharWidth('A'), c.widthA);
    EXPECT_EQ(font.getCharWidth(' '), c.widthBlank);
    EXPECT_EQ(font.getCharAdvanceEm('A'), c.advanceEmA);
    const Font::AbcWidths abc = font.getCharAbcWidths('A');
    EXPECT_EQ(abc.a + static_cast<int>(abc.b) + abc.c, c.widthA);
    EXPECT_EQ(font.getCharAbcWidths(' ').b, 0u);
  }
  // In the 1024 em: rnd((927 + 0.5) * 1024 / 1144), rnd((217 + 0.5) * 1024 / 1144), and the
  // line gap of 67 units (34 pixels) the same way.
  EXPECT_EQ(font.getAscentEm(), 830);
  EXPECT_EQ(font.getDescentEm(), 195);
  EXPECT_EQ(font.getLeadingEm(), 31);
}

TEST(Font, ThePositiveHeightOfARecordIsACellHeight) {
  Font font;
  LogFont d = font.logFont();
  d.height = 12;
  ASSERT_TRUE(font.setLogFont(d));
  EXPECT_EQ(font.getSize(), -11);

  d.height = 1144;  // the cell of a 1024-pixel em
  ASSERT_TRUE(font.setLogFont(d));
  EXPECT_EQ(font.pixelsPerEm(), 1024);
  EXPECT_EQ(font.getAscent(), 927);
}

TEST(Font, StylesResolveToTheirOwnFaces) {
  Font font;
  for (int weight : {600, 700, 800}) {
    LogFont d = font.logFont();
    d.weight = weight;
    ASSERT_TRUE(font.setLogFont(d));
    EXPECT_EQ(font.isBold(), weight >= 700) << weight;
  }
  ASSERT_TRUE(font.setBold(true));
  ASSERT_TRUE(font.setItalic(1));
  EXPECT_STREQ(font.getStyleText(), "Bold Italic");
  EXPECT_NE(font.fontFile().find("BoldItalic"), std::string::npos) << font.fontFile();

  ASSERT_TRUE(font.setBold(false));
  EXPECT_STREQ(font.getStyleText(), "Italic");
  ASSERT_TRUE(font.setItalic(0));
  ASSERT_TRUE(font.setBold(true));
  EXPECT_STREQ(font.getStyleText(), "Bold");
  // Bold letters are wider than regular ones: the bold face really is selected.
  Font regular;
  regular.setSize(1024);
  font.setSize(1024);
  EXPECT_GT(font.getCharWidth('A'), 0);
  EXPECT_NE(font.getCharBlackWidth('W'), regular.getCharBlackWidth('W'));
}

TEST(Font, SameStyleIgnoresCaseAndSizeButNotWeightOrItalic) {
  Font a, b;
  ASSERT_TRUE(b.setFaceName("aRIAL"));
  ASSERT_TRUE(b.setSize(48));
  EXPECT_TRUE(a.isSameStyle(b));
  b.setBold(true);
  EXPECT_FALSE(a.isSameStyle(b));
  b.setBold(false);
  b.setItalic(1);
  EXPECT_FALSE(a.isSameStyle(b));
}

TEST(Font, ARecordAndFaceNameReproduceTheDescription) {
  Font source;
  ASSERT_TRUE(source.setFaceName("Times New Roman"));
  source.setSize(40);
  source.setBold(true);
  source.setItalic(1);
  FontRecord record;
  source.getLogFontFields(record);

  Font copy;
  EXPECT_TRUE(copy.setFromRecord(source.getFaceName(), record));
  EXPECT_EQ(copy.logFont(), source.logFont());
  EXPECT_EQ(copy.resolvedFamily(), "Liberation Serif");

  Font viaCopy;
  viaCopy.copyFrom(source);
  EXPECT_EQ(viaCopy.logFont(), source.logFont());
  EXPECT_EQ(viaCopy.getCharWidth('W'), source.getCharWidth('W'));
}

TEST(Font, RefusedChangesKeepTheFont) {
  Font font;
  font.setSize(20);
  const LogFont before = font.logFont();
  const int ascent = font.getAscent();

  EXPECT_FALSE(font.setFaceName(std::string(32, 'x')));  // the description holds 31
  EXPECT_FALSE(font.setSize(INT_MIN));
  EXPECT_FALSE(font.setSize(Font::kMaxPixelsPerEm + 1));
  EXPECT_EQ(font.logFont(), before);
  EXPECT_EQ(font.getAscent(), ascent);
  EXPECT_TRUE(font.setFaceName(std::string(31, 'x')));  // unknown names still find a face
  EXPECT_NE(font.ftFace(), nullptr);
  ASSERT_TRUE(font.setFaceName("Arial"));

  // A record from a file may hold any height or width: one asking for a font that cannot
  // be drawn leaves the whole font as it was, so description and face never disagree.
  for (const auto& [height, width] : {std::pair{INT_MIN, 0}, std::pair{-20, INT_MAX}}) {
    FontRecord record;
    font.getLogFontFields(record);
    record.height = height;
    record.width = width;
    EXPECT_TRUE(font.setFromRecord("Arial", record));
    EXPECT_EQ(font.logFont(), before);
    EXPECT_EQ(font.getAscent(), ascent);
  }
}

TEST(Font, CharactersAreWindows1252) {
  Font font;
  FT_Face face = font.ftFace();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(font.glyphIndex('A'), FT_Get_Char_Index(face, 'A'));
  EXPECT_EQ(font.glyphIndex(0x80), FT_Get_Char_Index(face, 0x20AC));  // euro sign
  EXPECT_EQ(font.glyphIndex(0x9F), FT_Get_Char_Index(face, 0x0178));  // Y diaeresis
  EXPECT_NE(font.glyphIndex(0x80), 0u);
  EXPECT_NE(font.glyphIndex(0x9F), 0u);
  EXPECT_EQ(font.glyphIndex(0x141), font.glyphIndex('A'));  // only the low byte counts
  EXPECT_GT(font.getCharWidth(0x80), 0);
}

// A style the family lacks is made up as the system makes it, from the regular face's
// outlines: slanted for italic, emboldened for bold (DejaVu Math TeX Gyre has no other
// face). Its letters are not drawn upright or thin without a word.
TEST(Font, AStyleTheFamilyLacksIsMadeUpFromItsRegularFace) {
  const auto outline = [](int weight, uint8_t italic) {
    Font font;
    LogFont d = font.logFont();
    d.faceName = {"DejaVu Math TeX Gyre"};
    d.weight = weight;
    d.italic = italic;
    EXPECT_TRUE(font.setLogFont(d));
    EXPECT_TRUE(font.setSize(100));
    FT_BBox box{};
    if (FT_GlyphSlot slot = font.loadGlyph('I')) FT_Outline_Get_CBox(&slot->outline, &box);
    return std::make_pair(font.fontFile(), box);
  };
  const auto [file, upright] = outline(400, 0);
  const auto [italicFile, italic] = outline(400, 1);
  const auto [boldFile, bold] = outline(700, 0);
  EXPECT_EQ(italicFile, file);
  EXPECT_EQ(boldFile, file);
  // The top of the I leans right by a fifth of its height (in 26.6 units).
  EXPECT_GT(italic.xMax - upright.xMax, (upright.yMax - upright.yMin) / 10);
  EXPECT_EQ(italic.yMax, upright.yMax);
  EXPECT_GT(bold.xMax - bold.xMin, upright.xMax - upright.xMin);
}

TEST(Font, GlyphOutlinesAreUnhintedAtTheFontSize) {
  Font font;
  ASSERT_TRUE(font.setSize(12));
  FT_Face face = font.ftFace();
  ASSERT_EQ(FT_Load_Glyph(face, font.glyphIndex('W'), FT_LOAD_NO_SCALE), 0);
  FT_BBox units;
  FT_Outline_Get_CBox(&face->glyph->outline, &units);

  FT_GlyphSlot slot = font.loadGlyph('W');
  ASSERT_NE(slot, nullptr);
  ASSERT_GT(slot->outline.n_points, 0);
  FT_BBox scaled;
  FT_Outline_Get_CBox(&slot->outline, &scaled);
  // 26.6 coordinates of the linear scaling, not snapped to whole pixels.
  EXPECT_NEAR(scaled.xMax, units.xMax * 12.0 * 64 / 2048, 1.0);
  EXPECT_NEAR(scaled.yMax, units.yMax * 12.0 * 64 / 2048, 1.0);
  EXPECT_NE(scaled.xMax % 64, 0);

  EXPECT_EQ(font.loadGlyph(' ')->outline.n_points, 0);
}

TEST(Font, ANonZeroWidthStretchesTheLetters) {
  Font font;
  font.setSize(32);
  const int plain = font.getCharWidth('A');
  LogFont d = font.logFont();
  d.width = 37;  // about twice the face's average width at this size
  ASSERT_TRUE(font.setLogFont(d));
  EXPECT_NEAR(font.getCharWidth('A'), 2 * plain, 1);
  FT_GlyphSlot slot = font.loadGlyph('A');
  ASSERT_NE(slot, nullptr);
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  EXPECT_NEAR((box.xMax - box.xMin) / 64.0, font.getCharBlackWidth('A'), 1.5);
}

TEST(Font, AReleasedFontAnswersZero) {
  Font font;
  EXPECT_TRUE(font.release());
  EXPECT_EQ(font.ftFace(), nullptr);
  EXPECT_EQ(font.getAscent(), 0);
  EXPECT_EQ(font.getCharWidth('A'), 0);
  EXPECT_EQ(font.loadGlyph('A'), nullptr);
}
