/*
 * Builds picture elements, scripts, shapes and styles in memory and checks their defaults, their
 * setters and the numbers they store. The small value types come first, then the sprites, buttons,
 * text fields and bitmaps, then single edges, and last whole figures made of edges and styles.
 * Parts are handed over as unique_ptr, and the tests pin what a null does for a given call: it may
 * be ignored, dropped, replaced or used to clear. Tests driven by a table build a fresh object per
 * row, so rows do not affect one another. Bitmap numbers come from shared counters, so that test
 * resets them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "fla/CPicFrame.h"
#include "fla/FlaCounters.h"
#include "foundation/util/Conversions.h"

using namespace quillora;

namespace {

// Red sits in the lowest byte and blue in the third, so colorRef(0x99, 0x66, 0x33) is 0x336699.
// The top byte stays 0, so the 0xFF alpha in later expected colours has to come from the code
// under test.
constexpr uint32_t colorRef(uint8_t red, uint8_t green, uint8_t blue) {
  return red | green << 8 | blue << 16;
}

}  // namespace

TEST(FlaColorTransform, TintReplacesTheColourByOffsets) {
  struct Case {
    uint8_t red, green, blue;
    int16_t redOffset, greenOffset, blueOffset;
  };
  // Offsets run to 256, not 255. The rows fit value * 256 / 255 rounded to nearest: 128 gives
  // 128.502 and becomes 129, 127 gives 127.498 and stays 127.
  const Case cases[] = {
      {0, 128, 255, 0, 129, 256},
      {255, 255, 255, 256, 256, 256},
      {1, 127, 254, 1, 127, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.red) << "," << int(c.green) << "," << int(c.blue));
    FlaColorTransform transform;
    // Alpha gets unusual values first, so the later checks for 256 and 0 prove that setTint
    // overwrites them. A tint therefore drops any transparency set before it.
    transform.alphaMultiplier = 77;
    transform.alphaOffset = 5;
    transform.setTint(colorRef(c.red, c.green, c.blue));
    EXPECT_EQ(transform.redMultiplier, 0);
    EXPECT_EQ(transform.greenMultiplier, 0);
    EXPECT_EQ(transform.blueMultiplier, 0);
    EXPECT_EQ(transform.alphaMultiplier, 256);
    EXPECT_EQ(transform.redOffset, c.redOffset);
    EXPECT_EQ(transform.greenOffset, c.greenOffset);
    EXPECT_EQ(transform.blueOffset, c.blueOffset);
    EXPECT_EQ(transform.alphaOffset, 0);
  }
}

TEST(FlaColorTransform, AlphaSetsTheAlphaMultiplierAndKeepsTheOffsets) {
  struct Case {
    double alpha;
    uint16_t multiplier;
  };
  // The multiplier is alpha * 256 rounded: 0.3 gives 76.8, stored as 77. 1000.0 would give 256000,
  // too big for 16 bits, so it stops at 65535. NaN must be caught before the conversion, because
  // casting it to an integer is undefined.
  const Case cases[] = {
      {0.5, 128},
      {1.0, 256},
      {0.0, 0},
      {0.3, 77},
      // Outside 0..1 the unsigned multiplier is clamped, never wrapped.
      {-0.5, 0},
      {1000.0, 65535},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    FlaColorTransform transform;
    // The tint leaves the colour multipliers at 0 and the green offset at 129. After setAlpha the
    // multipliers are 256 but the offset is still 129, so half of the tint is undone and the other
    // half stays.
    transform.setTint(colorRef(0, 128, 255));
    transform.setAlpha(c.alpha);
    EXPECT_EQ(transform.alphaMultiplier, c.multiplier);
    EXPECT_EQ(transform.redMultiplier, 256);
    EXPECT_EQ(transform.greenMultiplier, 256);
    EXPECT_EQ(transform.blueMultiplier, 256);
    EXPECT_EQ(transform.greenOffset, 129);
  }
}

TEST(FlaScript, LinesAreJoinedWithoutSeparatorAndKeptOneByOne) {
  FlaScript script(FlaFormat::V5);
  script.appendLine("stop();");
  script.appendLine("play();");
  EXPECT_EQ(script.lineCount(), 2);
  EXPECT_EQ(script.text(), "stop();play();");
  EXPECT_EQ(script.lines(), (std::vector<std::string>{"stop();", "play();"}));
  // After setTextMode(0) the mode reads 1, so a caller cannot count on reading back the value it
  // passed.
  script.setTextMode(0);
  EXPECT_EQ(script.mode(), 1);
}

TEST(CPicSprite, NewInstanceDefaults) {
  CPicSprite sprite(FlaFormat::V7);
  EXPECT_EQ(sprite.x(), 0);
  EXPECT_EQ(sprite.y(), 0);
  // Comparing with default-built objects ties a new sprite to whatever defaults those types have,
  // so a change there does not break this test.
  EXPECT_EQ(sprite.matrix(), FlaMatrix());
  EXPECT_EQ(sprite.colorTransform(), FlaColorTransform());
  EXPECT_TRUE(sprite.script().empty());
  EXPECT_EQ(sprite.colorMode(), CPicSprite::kNoColorEffect);
  EXPECT_EQ(sprite.symbolId(), 1);
  EXPECT_EQ(sprite.spareWord(), 0);
  EXPECT_EQ(sprite.color(), 0xFFFFFFFFu);
  EXPECT_TRUE(sprite.name().empty());
}

TEST(CPicSprite, AlphaAndColourTransformSetTheColourMode) {
  CPicSprite sprite(FlaFormat::V5);
  // One call changes two things: the transform's multiplier and the colour mode, which becomes 4.
  // Handing over a whole transform below gives mode 3 instead.
  sprite.setAlpha(0.3);
  EXPECT_EQ(sprite.colorMode(), 4);
  EXPECT_EQ(sprite.colorTransform().alphaMultiplier, 77);

  auto tint = std::make_unique<FlaColorTransform>();
  tint->setTint(colorRef(255, 0, 0));
  sprite.setColorTransform(std::move(tint));
  EXPECT_EQ(sprite.colorMode(), 3);
  EXPECT_EQ(sprite.colorTransform().redOffset, 256);

  // The mode is moved to 1 first, so that the null call can be seen to touch neither part: the
  // mode does not return to 3 and the red tint stays.
  sprite.setColorMode(CPicSprite::kShadeColorMode);
  sprite.setColorTransform(nullptr);  // ignored
  EXPECT_EQ(sprite.colorMode(), 1);
  EXPECT_EQ(sprite.colorTransform().redOffset, 256);
}

TEST(CPicSprite, PositionAndMatrixMoveTogether) {
  CPicSprite sprite(FlaFormat::V7);
  // The sprite's position is also written into the matrix translation, so the two agree after setX
  // and setY.
  sprite.setX(100);
  sprite.setY(-200);
  EXPECT_EQ(sprite.matrix().translateX, 100);
  EXPECT_EQ(sprite.matrix().translateY, -200);

  auto matrix = std::make_unique<FlaMatrix>();
  matrix->scaleX = 0x18000;
  matrix->translateX = 40;
  matrix->translateY = 60;
  // With false the new matrix is taken over, but the position stays at 100, -200 and ignores the
  // translation of 40, 60 that the matrix carries.
  sprite.setMatrix(std::move(matrix), false);
  EXPECT_EQ(sprite.matrix().scaleX, 0x18000);
  EXPECT_EQ(sprite.x(), 100);
  EXPECT_EQ(sprite.y(), -200);

  // The move above left the pointer null, so a new matrix must be built before its fields are set.
  // With true its translation also becomes the sprite's position.
  matrix = std::make_unique<FlaMatrix>();
  matrix->translateX = 40;
  matrix->translateY = 60;
  sprite.setMatrix(std::move(matrix), true);
  EXPECT_EQ(sprite.x(), 40);
  EXPECT_EQ(sprite.y(), 60);

  sprite.setMatrix(nullptr, true);  // ignored
  EXPECT_EQ(sprite.matrix().translateX, 40);
  EXPECT_EQ(sprite.x(), 40);
}

TEST(CPicButton, NewButtonDefaultsAndScript) {
  CPicButton button(FlaFormat::V5);
  EXPECT_EQ(button.leadingValues(), (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(button.matrix(), FlaMatrix());
  EXPECT_EQ(button.colorTransform(), FlaColorTransform());
  EXPECT_EQ(button.eventValue(), 0);
  EXPECT_EQ(button.spareWord1(), 0);
  EXPECT_EQ(button.symbolId(), 1);
  EXPECT_EQ(button.spareWord2(), 0);
  EXPECT_EQ(button.color(), 0xFFFFFFFFu);
  button.setScriptMode(1);
  // Script lines pass through the button into the script it holds, one call per line, closing
  // brace included.
  button.appendScriptLine("on (release) {");
  button.appendScriptLine("}");
  EXPECT_EQ(button.script().lineCount(), 2);
}

TEST(CPicText, NewFieldDefaultsAndSetters) {
  CPicText field(FlaFormat::V7);
  EXPECT_EQ(field.fontName(), "Arial");
  EXPECT_EQ(field.color(), packRgba(0, 0, 255, 255));
  EXPECT_EQ(field.fontHeight(), 240);
  EXPECT_EQ(field.width(), 600);
  EXPECT_EQ(field.height(), 600);
  EXPECT_EQ(field.textLength(), 0);
  EXPECT_EQ(field.fieldKind(), 0);
  EXPECT_EQ(field.alignment(), 0);
  EXPECT_EQ(field.styleBytes(), (std::array<uint8_t, 2>{0, 0}));
  EXPECT_EQ(field.layoutWords(), (std::array<uint16_t, 4>{0, 0, 0, 0}));

  field.setText("Hello");
  field.setFontHeight(360);
  // Takes the font height as it is at this moment, so it has to follow setFontHeight. The field
  // height goes from 600 to 360; called earlier it would have picked up the default of 240.
  field.fitHeightToFont();
  // The position is stored as the matrix translation, as the two checks on translateX and
  // translateY show.
  field.setPosition(20, 40);
  EXPECT_EQ(field.text(), "Hello");
  EXPECT_EQ(field.textLength(), 5);
  EXPECT_EQ(field.height(), 360);
  EXPECT_EQ(field.matrix().translateX, 20);
  EXPECT_EQ(field.matrix().translateY, 40);
}

TEST(CPicText, LengthsThatSixteenBitsCannotHoldAreCut) {
  CPicText field(FlaFormat::V5);
  // The stored text is cut too, so text() and textLength() agree. A plain 16-bit conversion would
  // turn 70000 into 4464 and -20 into 65516; the limits used here give 65535 and 0.
  field.setText(std::string(70000, 'a'));
  EXPECT_EQ(field.text().size(), 65535u);
  EXPECT_EQ(field.textLength(), 65535);
  field.setFontHeight(70000);
  EXPECT_EQ(field.fontHeight(), 65535);
  field.setFontHeight(-20);
  EXPECT_EQ(field.fontHeight(), 0);
}

TEST(CPicBitmap, TakesNumbersFromTheBitmapInstanceCounter) {
  // The counters outlive a single test. Without the reset, the numbers 1 and 2 would depend on
  // which tests ran before in the same process.
  resetFlaCounters();
  CPicFrame frame(FlaFormat::V5);
  CPicBitmap* first = frame.addBitmap();
  CPicBitmap* second = frame.addBitmap();
  EXPECT_EQ(first->number(), 1);
  EXPECT_EQ(second->number(), 2);
  EXPECT_EQ(first->firstValue(), 1000);
  EXPECT_EQ(first->secondValue(), 1000);
}

TEST(FlaShapeEdge, EachSetterAddsItsFlagBits) {
  struct Case {
    const char* name;
    // A lambda without captures converts to a plain function pointer, so the rows cannot capture
    // variables.
    void (*apply)(FlaShapeEdge&);
    uint8_t flags;
    uint16_t fill0, fill1, line;
  };
  // A move sets 0x03, a control point 0x0C, an anchor 0x30, a fill 0x40 and a line style 0x80. The
  // flag records that the setter was called, not that the value differs from zero, so lineTo(0, 0)
  // still sets 0x30. Side 0 selects the first fill; both 1 and 7 select the second.
  const Case cases[] = {
      {"moveTo", [](FlaShapeEdge& e) { e.moveTo(5, 6); }, 0x03, 0, 0, 0},
      {"lineTo", [](FlaShapeEdge& e) { e.lineTo(5, 6); }, 0x30, 0, 0, 0},
      {"lineTo zero", [](FlaShapeEdge& e) { e.lineTo(0, 0); }, 0x30, 0, 0, 0},
      {"setControl", [](FlaShapeEdge& e) { e.setControl(5, 6); }, 0x0C, 0, 0, 0},
      {"fill 0", [](FlaShapeEdge& e) { e.setFillStyle(3, 0); }, 0x40, 3, 0, 0},
      {"fill 1", [](FlaShapeEdge& e) { e.setFillStyle(3, 1); }, 0x40, 0, 3, 0},
      {"fill other", [](FlaShapeEdge& e) { e.setFillStyle(3, 7); }, 0x40, 0, 3, 0},
      {"line style", [](FlaShapeEdge& e) { e.setLineStyle(2); }, 0x80, 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlaShapeEdge edge;
    c.apply(edge);
    EXPECT_EQ(edge.flags(), c.flags);
    EXPECT_EQ(edge.fillStyle0(), c.fill0);
    EXPECT_EQ(edge.fillStyle1(), c.fill1);
    EXPECT_EQ(edge.lineStyle(), c.line);
  }
}

// Adding a style returns its position counted from 1, which leaves 0 free to mean no style. A null
// is not stored and uses up no index.
TEST(FlaShape, StyleIndexesCountFromOne) {
  FlaShape shape;
  EXPECT_EQ(shape.addFillStyle(std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid)), 1);
  EXPECT_EQ(shape.addFillStyle(std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid)), 2);
  EXPECT_EQ(shape.addFillStyle(nullptr), 0);
  EXPECT_EQ(shape.fillStyles().size(), 2u);
  EXPECT_EQ(shape.addLineStyle(std::make_unique<FlaLineStyle>()), 1);
  EXPECT_EQ(shape.addLineStyle(nullptr), 0);
  shape.addEdge(nullptr);
  EXPECT_TRUE(shape.edges().empty());
}

namespace {

// Expected contents of one edge. The move is a position, while control and anchor are offsets from
// the point where the edge starts. Rows are filled in by position, so reordering these fields
// would silently change their meaning.
struct EdgeRecord {
  uint8_t flags;
  int32_t moveX, moveY, controlDx, controlDy, anchorDx, anchorDy;
  uint16_t fill0, fill1, line;
};

void expectEdges(const FlaShape& shape, const std::vector<EdgeRecord>& expected) {
  // A failed ASSERT leaves only this helper, not the calling test, and needs a void function. It
  // keeps the loop from indexing past a shorter edge list.
  ASSERT_EQ(shape.edges().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const FlaShapeEdge& edge = *shape.edges()[i];
    const EdgeRecord& e = expected[i];
    EXPECT_EQ(edge.flags(), e.flags);
    EXPECT_EQ(edge.moveX(), e.moveX);
    EXPECT_EQ(edge.moveY(), e.moveY);
    EXPECT_EQ(edge.controlDx(), e.controlDx);
    EXPECT_EQ(edge.controlDy(), e.controlDy);
    EXPECT_EQ(edge.anchorDx(), e.anchorDx);
    EXPECT_EQ(edge.anchorDy(), e.anchorDy);
    EXPECT_EQ(edge.fillStyle0(), e.fill0);
    EXPECT_EQ(edge.fillStyle1(), e.fill1);
    EXPECT_EQ(edge.lineStyle(), e.line);
  }
}

// The rectangle every figure operation but the circle draws at (x, y).
std::vector<EdgeRecord> rectangleEdges(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t style) {
  // 0xF3 is 0x03 + 0x30 + 0x40 + 0x80: the first edge carries the move, both styles and its own
  // anchor. The other three only draw on from where the last one ended. One index serves fill and
  // line because a figure adds one of each.
  return {{0xF3, x, y, 0, 0, w, 0, 0, style, style},
          {0x30, 0, 0, 0, 0, 0, h, 0, 0, 0},
          {0x30, 0, 0, 0, 0, -w, 0, 0, 0, 0},
          {0x30, 0, 0, 0, 0, 0, -h, 0, 0, 0}};
}

}  // namespace

TEST(FlaShape, FiguresAddOneLineStyleOneFillStyleAndFourEdges) {
  struct Case {
    const char* name;
    void (*draw)(FlaShape&);
    std::vector<EdgeRecord> edges;
    uint32_t lineColor;
    uint16_t fillType;
    uint32_t fillColor;
  };
  // The shape is new for each row, so the style index is 1. The colour rectangle gets an opaque
  // black outline, while the other figures have line colour 0.
  const Case cases[] = {
      {"colour rectangle",
       [](FlaShape& s) { s.addColorRectangle(0, 0, 100, 50, colorRef(0x99, 0x66, 0x33)); },
       rectangleEdges(0, 0, 100, 50, 1), packRgba(0, 0, 0, 255), FlaFillStyle::kSolid, 0xFF336699},
      {"bitmap rectangle", [](FlaShape& s) { s.addBitmapRectangle(-3, 7, 40, 20, 2); },
       rectangleEdges(-3, 7, 40, 20, 1), 0, FlaFillStyle::kBitmap, packRgba(0, 0, 0, 255)},
      {"styled rectangle",
       [](FlaShape& s) {
         auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
         fill->setColor(0x80FF0000);
         s.addStyledRectangle(10, 20, 30, 40, std::move(fill));
       },
       rectangleEdges(10, 20, 30, 40, 1), 0, FlaFillStyle::kSolid, 0x80FF0000},
      {"circle",
       [](FlaShape& s) {
         // Four curves start at (0, 0): the first bends around (20, 0) to (20, 20), and the rest
         // pass (0, 40) and (-20, 20) on the way back. So the given point lies on the outline, and
         // the centre is at (0, 20). Curves add 0x0C to the flags, giving 0xFF and 0x3C.
         s.addCircle(0, 0, 20, std::make_unique<FlaFillStyle>(FlaFillStyle::kRadialGradient));
       },
       {{0xFF, 0, 0, 20, 0, 20, 20, 0, 1, 1},
        {0x3C, 0, 0, 0, 20, -20, 20, 0, 0, 0},
        {0x3C, 0, 0, -20, 0, -20, -20, 0, 0, 0},
        {0x3C, 0, 0, 0, -20, 20, -20, 0, 0, 0}},
       0,
       FlaFillStyle::kRadialGradient,
       packRgba(0, 0, 0, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlaShape shape;
    c.draw(shape);
    // The counts are asserted first because reading element 0 of an empty vector is undefined.
    ASSERT_EQ(shape.lineStyles().size(), 1u);
    ASSERT_EQ(shape.fillStyles().size(), 1u);
    EXPECT_EQ(shape.lineStyles()[0]->color(), c.lineColor);
    EXPECT_EQ(shape.lineStyles()[0]->width(), 20);
    EXPECT_EQ(shape.fillStyles()[0]->type(), c.fillType);
    EXPECT_EQ(shape.fillStyles()[0]->color(), c.fillColor);
    expectEdges(shape, c.edges);
    // Every outline closes where it started.
    int32_t dx = 0, dy = 0;
    // For the circle the x offsets are 20 - 20 - 20 + 20 = 0.
    for (const auto& edge : shape.edges()) {
      dx += edge->anchorDx();
      dy += edge->anchorDy();
    }
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
  }
}

TEST(FlaShape, BitmapFillIsScaledAndPlacedInTwips) {
  FlaShape shape;
  // 0x140000 is 20 * 65536, a scale of 20 in 16.16 fixed point, one pixel being 20 twips. The
  // corner is halved by integer division: -3 gives -1, where a right shift would give -2.
  shape.addBitmapRectangle(-3, 7, 40, 20, 2);
  const FlaFillStyle& fill = *shape.fillStyles()[0];
  EXPECT_EQ(fill.bitmapId(), 2);
  ASSERT_NE(fill.matrix(), nullptr);
  EXPECT_EQ(fill.matrix()->scaleX, 0x140000);
  EXPECT_EQ(fill.matrix()->scaleY, 0x140000);
  EXPECT_EQ(fill.matrix()->rotateSkew0, 0);
  EXPECT_EQ(fill.matrix()->rotateSkew1, 0);
  EXPECT_EQ(fill.matrix()->translateX, -1);  // halved toward zero
  EXPECT_EQ(fill.matrix()->translateY, 3);
}

TEST(FlaShape, StyledRectangleKeepsAGivenLineStyleAndReplacesAMissingFill) {
  FlaShape shape;
  auto line = std::make_unique<FlaLineStyle>();
  line->setWidth(40);
  line->setColor(0xFF00FF00);
  // A null fill does not leave the rectangle unfilled: a solid one is created, and the first edge
  // refers to it as index 1.
  shape.addStyledRectangle(0, 0, 10, 10, nullptr, std::move(line));
  EXPECT_EQ(shape.lineStyles()[0]->width(), 40);
  EXPECT_EQ(shape.lineStyles()[0]->color(), 0xFF00FF00u);
  ASSERT_EQ(shape.fillStyles().size(), 1u);
  EXPECT_EQ(shape.fillStyles()[0]->type(), FlaFillStyle::kSolid);
  EXPECT_EQ(shape.edges()[0]->fillStyle1(), 1);
}

TEST(FlaShape, ASecondFigureNamesItsOwnStyles) {
  FlaShape shape;
  shape.addColorRectangle(0, 0, 10, 10, 0);
  // Edge 4 is the first one of the circle, after the rectangle's four. Its indexes are 2, so a
  // figure must use what its own style additions returned, not a fixed 1. The null fill is
  // replaced here as well.
  shape.addCircle(0, 0, 5, nullptr);
  ASSERT_EQ(shape.edges().size(), 8u);
  EXPECT_EQ(shape.edges()[4]->fillStyle1(), 2);
  EXPECT_EQ(shape.edges()[4]->lineStyle(), 2);
}

TEST(FlaFillStyle, NewStyleIsOpaqueBlackWithoutMatrixOrGradient) {
  FlaFillStyle fill(FlaFillStyle::kLinearGradient);
  EXPECT_EQ(fill.type(), 16);
  EXPECT_EQ(fill.color(), 0xFF000000u);
  EXPECT_EQ(fill.matrix(), nullptr);
  EXPECT_EQ(fill.gradient(), nullptr);
  EXPECT_EQ(fill.bitmapId(), 0);

  auto gradient = std::make_unique<FlaGradient>();
  gradient->addEntry(std::make_unique<FlaGradientEntry>(colorRef(0, 0x80, 0xFF), 128));
  gradient->addEntry(nullptr);
  fill.setGradient(std::move(gradient));
  fill.setMatrix(std::make_unique<FlaMatrix>());
  ASSERT_NE(fill.gradient(), nullptr);
  EXPECT_EQ(fill.gradient()->entries().size(), 1u);
  // Here null removes the matrix, unlike the sprite's setMatrix, which ignores it.
  fill.setMatrix(nullptr);
  EXPECT_EQ(fill.matrix(), nullptr);
  fill.gradient()->clear();
  EXPECT_TRUE(fill.gradient()->entries().empty());
}

TEST(FlaGradientEntry, ColourIsOpaqueAndRatioFitsOneByte) {
  struct Case {
    int32_t ratio;
    int32_t stored;
  };
  // Ratios outside 0 to 255 go to the nearer end: 300 becomes 255 and -5 becomes 0. The colour
  // 0x302010 gains 0xFF as its top byte.
  for (const Case& c : {Case{0, 0}, Case{128, 128}, Case{255, 255}, Case{300, 255}, Case{-5, 0}}) {
    FlaGradientEntry entry(colorRef(0x10, 0x20, 0x30), c.ratio);
    EXPECT_EQ(entry.ratio(), c.stored) << c.ratio;
    EXPECT_EQ(entry.color(), 0xFF302010u);
  }
  FlaGradientEntry entry(0, 0);
  // Unlike the constructor, this call takes alpha as its fourth value and can make the entry
  // transparent.
  entry.setColor(1, 2, 3, 4);
  EXPECT_EQ(entry.color(), 0x04030201u);
}
