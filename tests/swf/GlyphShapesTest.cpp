// Glyph outlines read from the font files and turned into SWF shape records and
// DefineFont2 tags.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "foundation/util/CodePage.h"
#include "support/CodePageInUse.h"
#include "swf/CurvedEdgeRecord.h"
#include "swf/EndShapeRecord.h"
#include "swf/GlyphOutline.h"
#include "swf/GlyphShapes.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfShape.h"
#include "swf/TextFont.h"

using namespace quillora;

namespace {

struct InPoint {
  double x;
  double y;
  int tag;  // FT_CURVE_TAG_ON, _CONIC or _CUBIC
};

// A FreeType outline made by hand, in outline units (stored as 26.6).
class HandOutline {
 public:
  explicit HandOutline(const std::vector<std::vector<InPoint>>& contours) {
    for (const auto& contour : contours) {
      for (const InPoint& p : contour) {
        points_.push_back({std::lround(p.x * 64), std::lround(p.y * 64)});
        tags_.push_back(static_cast<Tag>(p.tag));
      }
      ends_.push_back(static_cast<End>(points_.size() - 1));
    }
    outline_.n_contours = static_cast<short>(ends_.size());
    outline_.n_points = static_cast<short>(points_.size());
    outline_.points = points_.data();
    outline_.tags = tags_.data();
    outline_.contours = ends_.data();
  }
  const FT_Outline& outline() const { return outline_; }

 private:
  using Tag = std::remove_pointer_t<decltype(FT_Outline::tags)>;
  using End = std::remove_pointer_t<decltype(FT_Outline::contours)>;
  std::vector<FT_Vector> points_;
  std::vector<Tag> tags_;
  std::vector<End> ends_;
  FT_Outline outline_{};
};

constexpr int on = FT_CURVE_TAG_ON;
constexpr int conic = FT_CURVE_TAG_CONIC;
constexpr int cubic = FT_CURVE_TAG_CUBIC;

OutlinePoint pt(int x, int y, bool onCurve = true) {
  return {x, y, onCurve};
}

TextFont makeFont(const char* face, bool bold = false, bool italic = false) {
  TextFont font;
  EXPECT_TRUE(font.font.setFaceName(face));
  font.font.setBold(bold);
  font.font.setItalic(italic ? 1 : 0);
  return font;
}

std::unique_ptr<Font> atEm(const TextFont& font) {
  auto em = std::make_unique<Font>();
  em->copyFrom(font.font);
  em->setSize(kGlyphEmSize);
  return em;
}

}  // namespace

// Outlines as the reader walks them: each contour from its first on-curve point, a
// quadratic spline as its controls with on-curve midpoints between them, and the start
// point again at the end.
TEST(GlyphOutline, WalksOutlinesIntoContours) {
  const struct {
    const char* name;
    std::vector<InPoint> contour;
    std::vector<OutlinePoint> expected;
  } cases[] = {
      {"lines", {{0, 0, on}, {100, 0, on}, {100, 100, on}}, {pt(0, 0), pt(100, 0), pt(100, 100), pt(0, 0)}},
      // The midpoint is taken before cutting: 101 from 100.5 and 101.5, not 100. Negative
      // values are cut toward zero.
      {"spline",
       {{0, 0, on}, {100.5, -10.75, conic}, {101.5, 100, conic}, {200, 200, on}},
       {pt(0, 0), pt(100, -10, false), pt(101, 44), pt(101, 100, false), pt(200, 200), pt(0, 0)}},
      {"starting off the curve",
       {{50, 100, conic}, {100, 0, on}, {0, 0, on}},
       {pt(0, 0), pt(50, 100, false), pt(100, 0), pt(0, 0)}},
      {"only controls",
       {{0, 0, conic}, {100, 100, conic}},
       {pt(50, 50), pt(0, 0, false), pt(50, 50), pt(100, 100, false), pt(50, 50), pt(50, 50)}},
      {"spline closing the contour",
       {{0, 0, on}, {100, 0, on}, {50, 80, conic}},
       {pt(0, 0), pt(100, 0), pt(50, 80, false), pt(0, 0), pt(0, 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GlyphOutline reader;
    const HandOutline hand({c.contour});
    reader.addOutline(hand.outline());
    ASSERT_EQ(reader.contours().size(), 1u);
    EXPECT_EQ(reader.contours()[0], c.expected);
    EXPECT_EQ(reader.pointCount(), static_cast<int>(c.expected.size()));
  }
}

// A cubic (as CFF fonts draw) becomes quadratic pieces that stay on the curve.
TEST(GlyphOutline, SplitsCubicsIntoQuadratics) {
  GlyphOutline reader;
  const HandOutline hand({{{0, 0, on}, {0, 400, cubic}, {400, 400, cubic}, {400, 0, on}}});
  reader.addOutline(hand.outline());
  ASSERT_EQ(reader.contours().size(), 1u);
  const OutlineContour& points = reader.contours()[0];
  // Start, pairs of control and end point, the end point of the curve, the closing start.
  ASSERT_GE(points.size(), 7u);
  EXPECT_EQ(points.front(), pt(0, 0));
  EXPECT_EQ(points[points.size() - 2], pt(400, 0));
  EXPECT_EQ(points.back(), pt(0, 0));
  const size_t pieces = (points.size() - 2) / 2;
  auto cubicAt = [](double t) {
    const double u = 1 - t;
    return std::make_pair(3 * u * t * t * 400 + t * t * t * 400, 3 * u * u * t * 400 + 3 * u * t * t * 400);
  };
  OutlinePoint from = points[0];
  for (size_t k = 0; k < pieces; ++k) {
    const OutlinePoint& control = points[1 + 2 * k];
    const OutlinePoint& to = points[2 + 2 * k];
    EXPECT_FALSE(control.onCurve);
    EXPECT_TRUE(to.onCurve);
    // The middle of each quadratic piece lies within a unit or two of the cubic.
    const auto [cx, cy] = cubicAt((k + 0.5) / static_cast<double>(pieces));
    const double qx = 0.25 * from.x + 0.5 * control.x + 0.25 * to.x;
    const double qy = 0.25 * from.y + 0.5 * control.y + 0.25 * to.y;
    EXPECT_NEAR(qx, cx, 2.0);
    EXPECT_NEAR(qy, cy, 2.0);
    from = to;
  }
}

TEST(GlyphShapes, EdgesBetweenPoints) {
  std::vector<std::unique_ptr<ShapeRecord>> records;
  // Outline (100, 0) to (100, 700), in SWF orientation.
  addStraightEdge(records, 100, 0, 100, -700);
  addStraightEdge(records, 0, -50, 300, -50);
  addStraightEdge(records, 10, 20, 40, -10);
  addCurvedEdge(records, 0, 0, 50, 100, 100, 0);
  ASSERT_EQ(records.size(), 4u);
  const auto& vertical = dynamic_cast<const StraightEdgeRecord&>(*records[0]);
  EXPECT_EQ(vertical.lineType, StraightEdgeRecord::verticalLine);
  EXPECT_EQ(vertical.dy, -700);
  const auto& horizontal = dynamic_cast<const StraightEdgeRecord&>(*records[1]);
  EXPECT_EQ(horizontal.lineType, StraightEdgeRecord::horizontalLine);
  EXPECT_EQ(horizontal.dx, 300);
  const auto& general = dynamic_cast<const StraightEdgeRecord&>(*records[2]);
  EXPECT_EQ(general.lineType, StraightEdgeRecord::generalLine);
  EXPECT_EQ(general.dx, 30);
  EXPECT_EQ(general.dy, -30);
  const auto& curve = dynamic_cast<const CurvedEdgeRecord&>(*records[3]);
  EXPECT_EQ(curve.controlDx, 50);
  EXPECT_EQ(curve.controlDy, -100);
  EXPECT_EQ(curve.anchorDx, 50);
  EXPECT_EQ(curve.anchorDy, 100);
}

// Each contour opens with a style change that moves to its start and selects fill
// style 1, and its edges lead back to that start.
TEST(GlyphShapes, ContoursBecomeClosedFilledPaths) {
  std::vector<std::unique_ptr<ShapeRecord>> records;
  SwfRect bounds;
  ASSERT_TRUE(buildGlyphShapeRecords(records, makeFont("Arial"), 'o', bounds));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back()->recordKind(), ShapeRecord::endKind);

  int contours = 0;
  int32_t x = 0, y = 0, startX = 0, startY = 0;
  int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
  auto closeContour = [&] {
    EXPECT_EQ(x, startX);
    EXPECT_EQ(y, startY);
  };
  for (const auto& record : records) {
    if (auto* style = dynamic_cast<const StyleChangeRecord*>(record.get())) {
      if (contours > 0) closeContour();
      ++contours;
      EXPECT_EQ(style->flags, StyleChangeRecord::moveToFlag | StyleChangeRecord::fillStyle1Flag |
                                  StyleChangeRecord::lineStyleFlag);
      EXPECT_EQ(style->fillStyle1, 1);
      EXPECT_EQ(style->fillBits, 1);
      EXPECT_EQ(style->lineBits, 0);
      x = startX = style->moveDx;
      y = startY = style->moveDy;
    } else if (auto* line = dynamic_cast<const StraightEdgeRecord*>(record.get())) {
      x += line->dx;
      y += line->dy;
    } else if (auto* curve = dynamic_cast<const CurvedEdgeRecord*>(record.get())) {
      x += curve->controlDx + curve->anchorDx;
      y += curve->controlDy + curve->anchorDy;
    }
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  closeContour();
  EXPECT_EQ(contours, 2);  // the ring and its hole
  // The bounds enclose the on-curve points, y downwards: the o sits on the baseline.
  EXPECT_LE(bounds.xmin, minX);
  EXPECT_GE(bounds.xmax, maxX);
  EXPECT_LE(bounds.ymin, minY);
  EXPECT_GE(bounds.ymax, maxY);
  EXPECT_LT(bounds.ymin, -400);
  EXPECT_GT(bounds.ymax, 0);
  EXPECT_LT(bounds.ymax, 30);
}

TEST(GlyphShapes, CharactersWithoutOutlineHaveAnEndRecordAndTheirWidth) {
  const TextFont arial = makeFont("Arial");
  const auto emFont = atEm(arial);
  const Font& em = *emFont;
  for (const uint8_t c : {uint8_t{' '}, uint8_t{'\r'}, uint8_t{'\n'}}) {
    SCOPED_TRACE(static_cast<int>(c));
    std::vector<std::unique_ptr<ShapeRecord>> records;
    SwfRect bounds(1, 2, 3, 4);
    ASSERT_TRUE(buildGlyphShapeRecords(records, arial, c, bounds));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->recordKind(), ShapeRecord::endKind);
    EXPECT_EQ(bounds.xmin | bounds.ymin | bounds.xmax | bounds.ymax, 0);

    const auto tag = buildDefineFont2(arial, std::string(1, static_cast<char>(c)), 1, false);
    const Font::AbcWidths abc = em.getCharAbcWidths(c);
    EXPECT_EQ(tag->advances()[0], abc.a + static_cast<int>(abc.b) + abc.c);
  }
}

// The marks of a code page (Hebrew points, Vietnamese tones, Thai vowels and tone marks)
// have no advance: they are drawn over the letter before them, where the face puts them.
// Any other character whose widths sum to 0 has an end record only.
TEST(GlyphShapes, MarksOfTheCodePageAreDrawnWithoutAnAdvance) {
  const struct {
    uint16_t codePage;
    uint8_t mark;
    const char* face;
  } cases[] = {
      {1255, 0xC0, "DejaVu Sans"},  // sheva, under the letter
      {1258, 0xEC, "DejaVu Sans"},  // the acute tone
      {874, 0xE8, "Loma"},          // mai ek, above
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    const test::CodePageInUse inUse(c.codePage);
    ASSERT_TRUE(codePage().isMark(c.mark));
    const TextFont font = makeFont(c.face);
    std::vector<std::unique_ptr<ShapeRecord>> records;
    SwfRect bounds;
    ASSERT_TRUE(buildGlyphShapeRecords(records, font, c.mark, bounds));
    EXPECT_GT(records.size(), 2u);
    EXPECT_LT(bounds.xmin, bounds.xmax);
    const auto tag = buildDefineFont2(font, std::string(1, static_cast<char>(c.mark)), 1, false);
    EXPECT_EQ(tag->advances()[0], 0);
  }
  // Western has none: its glyphs are as they always were.
  for (unsigned byte = 0; byte <= 0xFF; ++byte)
    EXPECT_FALSE(CodePage::western().isMark(static_cast<uint8_t>(byte))) << byte;
}

// A letter the face has no glyph for is drawn from the face desktop text takes it from,
// scaled to the same em: "שלום" in Arial (Liberation Sans, which has no Hebrew) holds
// DejaVu Sans's letters, each with its outline and advance, never the missing glyph's box.
TEST(GlyphShapes, LettersTheFaceLacksComeFromTheFaceThatHasThem) {
  const test::CodePageInUse hebrew(1255);
  const std::string text = "\xF9\xEC\xE5\xED";  // shin, lamed, vav, final mem
  const auto arial = buildDefineFont2(makeFont("Arial"), text, 1, false);
  const auto dejaVu = buildDefineFont2(makeFont("DejaVu Sans"), text, 1, false);
  // The missing glyph, as the face draws a byte that is no letter of the code page.
  const auto box = buildDefineFont2(makeFont("Arial"), "\xCA", 1, false);
  ASSERT_EQ(arial->glyphCount(), 4u);
  const auto shapeBytes = [](const SwfShape& shape) {
    SwfOutputBuffer buffer(6);
    const_cast<SwfShape&>(shape).write(buffer);
    return buffer.bytes();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(arial->codes()[i], dejaVu->codes()[i]);
    EXPECT_EQ(arial->advances()[i], dejaVu->advances()[i]);
    const SwfRect& bounds = *arial->glyphBounds()[i];
    const SwfRect& expected = *dejaVu->glyphBounds()[i];
    EXPECT_EQ(std::tie(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax),
              std::tie(expected.xmin, expected.ymin, expected.xmax, expected.ymax));
    EXPECT_EQ(shapeBytes(*arial->shapes()[i]), shapeBytes(*dejaVu->shapes()[i]));
    EXPECT_NE(shapeBytes(*arial->shapes()[i]), shapeBytes(*box->shapes()[0]));
  }
  // The font stays Arial's: its name and its lines' measures.
  EXPECT_EQ(arial->name, "Arial");
  EXPECT_EQ(arial->ascent, buildDefineFont2(makeFont("Arial"), "A", 1, false)->ascent);
}

// "A" in Arial (a metric-compatible face stands in): its code and the advance of the
// 1024-unit em, the mean of the character width and the sum of its widths.
TEST(GlyphShapes, FontTagOfArial) {
  const TextFont arial = makeFont("Arial");
  EXPECT_EQ(arial.font.resolvedFamily(), "Liberation Sans");
  const auto tag = buildDefineFont2(arial, "A B", 7, false);
  ASSERT_EQ(tag->glyphCount(), 3u);
  EXPECT_EQ(tag->getId(), 7);
  EXPECT_EQ(tag->name, "Arial");
  EXPECT_EQ(tag->codes()[0], 0x41);
  EXPECT_EQ(tag->flags, 0x90);
  EXPECT_EQ(tag->languageCode, 0);
  EXPECT_TRUE(tag->kerningRecords.empty());

  const auto emFont = atEm(arial);
  const Font& em = *emFont;
  const Font::AbcWidths abc = em.getCharAbcWidths('A');
  const int sum = abc.a + static_cast<int>(abc.b) + abc.c;
  EXPECT_EQ(tag->advances()[0], (em.getCharWidth('A') + sum) / 2);
  // 1366 of the face's 2048 units.
  EXPECT_NEAR(tag->advances()[0], 683, 1);
  EXPECT_EQ(tag->ascent, em.getAscentEm() + 512);
  EXPECT_EQ(tag->descent, em.getDescentEm());
  EXPECT_EQ(tag->leading, em.getLeadingEm());

  // The A stands on the baseline and reaches up to about the cap height.
  const SwfRect& a = *tag->glyphBounds()[0];
  EXPECT_NEAR(a.ymax, 0, 2);
  EXPECT_NEAR(a.ymin, -704, 8);
  EXPECT_GE(a.xmin, -2);
  EXPECT_LE(a.xmax, 690);
  // Every glyph has a shape, the blank one too.
  EXPECT_EQ(tag->shapes()[1]->records().size(), 1u);
  EXPECT_GT(tag->shapes()[2]->records().size(), 4u);
}

TEST(GlyphShapes, StyleFlagsOfTheFontTag) {
  const struct {
    bool bold;
    bool italic;
    uint8_t flags;
  } cases[] = {{false, false, 0x90}, {true, false, 0x91}, {false, true, 0x92}, {true, true, 0x93}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    const auto tag = buildDefineFont2(makeFont("Arial", c.bold, c.italic), "x", 1, true);
    EXPECT_EQ(tag->flags, c.flags);
    EXPECT_TRUE(tag->appendId);
  }
}

// Outlines are kept per face, size and style: a bold face, another size or another face
// must not be given the outline read for another; nor another code page, whose byte is
// another letter.
TEST(GlyphShapes, KeptOutlinesBelongToTheirFaceSizeAndStyle) {
  auto read = [](const Font& font, uint8_t c) {
    GlyphOutline reader;
    reader.setFont(font);
    EXPECT_TRUE(reader.readGlyph(c));
    return std::make_pair(reader.contours(), reader.advanceTotal());
  };
  const auto regularFont = atEm(makeFont("Arial"));
  const auto boldFont = atEm(makeFont("Arial", true));
  const auto serifFont = atEm(makeFont("Times New Roman"));
  const Font& regular = *regularFont;
  const Font& bold = *boldFont;
  const Font& serif = *serifFont;
  Font half;
  half.copyFrom(regular);
  half.setSize(512);

  // A byte names another letter in another code page: Ø in Western, Ш in Cyrillic.
  const auto western = read(regular, 0xD8);
  {
    const test::CodePageInUse cyrillic(1251);
    EXPECT_NE(read(regular, 0xD8), western);
  }
  EXPECT_EQ(read(regular, 0xD8), western);

  const auto first = read(regular, 'l');
  EXPECT_EQ(read(regular, 'l'), first);  // the kept outline is the one read
  EXPECT_NE(read(bold, 'l'), first);
  EXPECT_NE(read(serif, 'l'), first);
  const auto small = read(half, 'l');
  ASSERT_FALSE(small.first.empty());
  EXPECT_NEAR(small.first[0][2].y * 2, first.first[0][2].y, 2);
  EXPECT_NE(small, first);
}
