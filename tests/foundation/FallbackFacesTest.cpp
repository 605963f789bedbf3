#include <gtest/gtest.h>

#include "foundation/ui/FallbackFaces.h"

#include FT_OUTLINE_H

#include <string>
#include <vector>

#include "foundation/ui/Font.h"
#include "foundation/ui/MarkPlacement.h"
#include "support/CodePageInUse.h"

using namespace quillora;

namespace {

// The file name of the face that draws the character.
std::string drawingFile(const Font& font, uint8_t byte) {
  const FontFace* face = font.faceOf(byte);
  if (!face) return {};
  const std::string& file = face->file();
  return file.substr(file.rfind('/') + 1);
}

// The points of the character's outline as the font loads it, in 26.6 pixels.
std::vector<std::pair<long, long>> outlinePoints(const Font& font, uint8_t byte) {
  std::vector<std::pair<long, long>> points;
  const FT_GlyphSlot slot = font.loadGlyph(byte);
  if (!slot) return points;
  for (int i = 0; i < slot->outline.n_points; ++i)
    points.emplace_back(slot->outline.points[i].x, slot->outline.points[i].y);
  return points;
}

void setFont(Font& font, const char* face, bool bold, int size) {
  EXPECT_TRUE(font.setFaceName(face)) << face;
  EXPECT_TRUE(font.setBold(bold));
  EXPECT_TRUE(font.setSize(size));
}

}  // namespace

// A letter the chosen face has no glyph for is measured and drawn, at the same em, from
// the face desktop text takes it from: fontconfig's order for the family and style, the
// first that has the letter. Letters the face has are its own.
TEST(FallbackFaces, ALetterTheFaceLacksIsTheFaceDesktopTextTakes) {
  const struct {
    uint16_t codePage;
    uint8_t byte;
    const char* face;
    bool bold;
    const char* drawnBy;     // file
    const char* drawnAlike;  // the face that draws it so when chosen
  } cases[] = {
      {1252, 'A', "Arial", false, "LiberationSans-Regular.ttf", "Liberation Sans"},
      {1255, 0xF9, "Arial", false, "DejaVuSans.ttf", "DejaVu Sans"},                 // shin
      {1255, 0xC8, "Arial", true, "DejaVuSans-Bold.ttf", "DejaVu Sans"},             // qamats, a mark
      {1256, 0xC8, "Courier New", false, "DejaVuSansMono.ttf", "DejaVu Sans Mono"},  // beh
      {874, 0xA1, "Arial", false, "Loma.ttf", "Loma"},                               // ko kai
      {1258, 0xEC, "Arial", false, "DejaVuSans.ttf", "DejaVu Sans"},                 // the combining acute
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.codePage) + " " + std::to_string(c.byte) + " in " + c.face);
    const test::CodePageInUse inUse(c.codePage);
    Font font, alike;
    setFont(font, c.face, c.bold, 64);
    setFont(alike, c.drawnAlike, c.bold, 64);
    EXPECT_EQ(drawingFile(font, c.byte), c.drawnBy);
    const Font::AbcWidths widths = font.getCharAbcWidths(c.byte), expected = alike.getCharAbcWidths(c.byte);
    EXPECT_EQ(widths.a, expected.a);
    EXPECT_EQ(widths.b, expected.b);
    EXPECT_EQ(widths.c, expected.c);
    const auto points = outlinePoints(font, c.byte);
    EXPECT_GT(points.size(), 4u);
    EXPECT_EQ(points, outlinePoints(alike, c.byte));
  }
}

// A letter drawn from another face keeps the item's slant: no installed italic has the
// Arabic beh, so an italic item's beh is the upright DejaVu Sans's slanted, as desktop text
// draws it; only its points' left-right places change.
TEST(FallbackFaces, ALetterFromAnUprightFaceIsSlantedForAnItalicItem) {
  const test::CodePageInUse inUse(1256);
  Font upright, italic;
  setFont(upright, "Arial", false, 64);
  setFont(italic, "Arial", false, 64);
  EXPECT_TRUE(italic.setItalic(true));
  EXPECT_EQ(drawingFile(italic, 0xC8), "DejaVuSans.ttf");
  const auto standing = outlinePoints(upright, 0xC8), slanted = outlinePoints(italic, 0xC8);
  ASSERT_EQ(slanted.size(), standing.size());
  ASSERT_GT(standing.size(), 4u);
  bool leans = false;
  for (size_t i = 0; i < standing.size(); ++i) {
    EXPECT_EQ(slanted[i].second, standing[i].second);
    // Points above the baseline go right, as an oblique leans.
    if (standing[i].second > 64) leans = leans || slanted[i].first > standing[i].first;
  }
  EXPECT_TRUE(leans);
}

// A letter no installed face has keeps the face's missing glyph, and the Text page's
// check names it: the test fonts have no Urdu heh goal (U+06C1) or yeh barree (U+06D2).
// Control codes are no letters, and a face's own letters never go elsewhere.
TEST(FallbackFaces, ALetterNoFaceHasIsNamed) {
  const test::CodePageInUse inUse(1256);
  Font arial;
  setFont(arial, "Arial", false, 32);
  EXPECT_EQ(drawingFile(arial, 0xC0), "LiberationSans-Regular.ttf");
  EXPECT_EQ(arial.glyphIndex(0xC0), 0u);
  EXPECT_FALSE(FallbackFaces::anyFaceHas(U'\u06C1'));
  EXPECT_TRUE(FallbackFaces::anyFaceHas(U'\u0628'));
  EXPECT_EQ(FallbackFaces::lettersNoFaceHas("ab \u06C1\u0628\u06D2 \u06C1\u00E9"), "\u06C1\u06D2");
  EXPECT_EQ(FallbackFaces::lettersNoFaceHas("Caf\u00E9 \u0628"), "");
  EXPECT_EQ(drawingFile(arial, '\n'), "LiberationSans-Regular.ttf");
}

namespace {

// The horizontal extent of the character's outline in the 1024-unit em.
std::pair<long, long> emExtent(const Font& em, uint8_t byte) {
  const FT_GlyphSlot slot = em.loadGlyph(byte);
  if (!slot) return {0, -1};
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  return {box.xMin / 64, box.xMax / 64};
}

}  // namespace

// A mark stands over or under the letter it follows, where the face's mark positioning
// puts it (HarfBuzz reads it): its outline, moved by the offset from the letter's origin,
// lies within the letter's extent left to right, give or take a tenth of the em (the shin
// dot overhangs the shin's right edge by half that). Hebrew points in DejaVu Sans are
// drawn for the letter's own origin, Vietnamese tones and Thai marks left of theirs, from
// the pen after the letter: either way a letter's width off would show.
TEST(MarkPlacement, AMarkStandsOverOrUnderItsLetter) {
  const struct {
    uint16_t codePage;
    const char* face;
    std::string cluster;
  } cases[] = {
      {1255, "DejaVu Sans", "\xF9\xC8"},      // shin, qamats under it
      {1255, "DejaVu Sans", "\xF9\xC8\xD1"},  // and the shin dot over its right
      {1255, "Arial", "\xF9\xC8"},            // the same from the face Arial falls back to
      {1256, "DejaVu Sans", "\xC8\xF3"},      // beh, fatha
      {1258, "DejaVu Sans", "a\xEC"},         // a, acute tone
      {874, "Loma", "\xA1\xE8"},              // ko kai, mai ek
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.codePage) + " " + c.face + " " + std::to_string(c.cluster.size()));
    const test::CodePageInUse inUse(c.codePage);
    Font em;
    setFont(em, c.face, false, 1024);
    const std::optional<MarkOffset> offset = markOffset(em, c.cluster);
    ASSERT_TRUE(offset.has_value());
    const auto letter = emExtent(em, static_cast<uint8_t>(c.cluster.front()));
    const auto mark = emExtent(em, static_cast<uint8_t>(c.cluster.back()));
    ASSERT_LT(mark.first, mark.second);
    constexpr long kTenthOfTheEm = 102;
    EXPECT_GE(mark.first + offset->x, letter.first - kTenthOfTheEm) << offset->x;
    EXPECT_LE(mark.second + offset->x, letter.second + kTenthOfTheEm) << offset->x;
  }
}

// Where the face cannot say, nothing: a letter of the chosen face with a mark from another
// (Liberation Sans has no combining acute), and one letter alone.
TEST(MarkPlacement, NothingWhereTheFaceCannotSay) {
  const test::CodePageInUse inUse(1258);
  Font arial;
  setFont(arial, "Arial", false, 32);
  EXPECT_FALSE(markOffset(arial, "a\xEC").has_value());
  EXPECT_FALSE(markOffset(arial, "a").has_value());
}
