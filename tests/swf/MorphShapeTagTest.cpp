// DefineMorphShape and its style records: one table of (morph shape, bytes) drives writing
// and reading; the end-edges offset, long style arrays and renumbering.
#include <gtest/gtest.h>

#include <functional>

#include "SwfRecordTestSupport.h"
#include "swf/DefineMorphShapeTag.h"
#include "swf/EndShapeRecord.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Builds morph shapes in memory and holds them against exact tag bytes, in both directions. The
// builder functions feed a shared table that pairs a shape with its hex text; the round-trip test
// walks the whole table, while other tests pick entries by index to check parsed fields or to
// compare a rewritten tag. The remaining tests cover the long form of the style count and the
// renumbering of ids, including a bitmap nested inside the start edges.
std::unique_ptr<SwfRgba> rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return std::make_unique<SwfRgba>(r, g, b, a);
}

// Both variants finish with an end record, since the edge list has no count and that record is
// what stops a reader. Without the edge the drawing takes two bytes: one for the style index
// widths and one for the padded end record.
std::unique_ptr<SwfShape> edges(bool oneEdge) {
  auto shape = std::make_unique<SwfShape>();
  shape->withAlpha = true;
  if (oneEdge)
    shape->addRecord(std::make_unique<StraightEdgeRecord>(20, 0, StraightEdgeRecord::horizontalLine));
  shape->addRecord(std::make_unique<EndShapeRecord>());
  return shape;
}

// A solid fill from red to half-clear blue, a line from 1 to 5 pixels, one edge.
std::unique_ptr<DefineMorphShapeTag> solidMorph() {
  auto tag = std::make_unique<DefineMorphShapeTag>();
  tag->setId(1);
  tag->startBounds = std::make_unique<SwfRect>(0, 0, 20, 20);
  tag->endBounds = std::make_unique<SwfRect>();
  tag->fillStyles = std::make_unique<MorphFillStyleArray>();
  auto fill = std::make_unique<MorphFillStyle>();
  fill->startColor = rgba(0xFF, 0, 0, 0xFF);
  fill->endColor = rgba(0, 0, 0xFF, 0x80);
  tag->fillStyles->addFillStyle(std::move(fill));
  tag->lineStyles = std::make_unique<MorphLineStyleArray>();
  auto line = std::make_unique<MorphLineStyle>();
  // Widths are in twips, 20 to a pixel.
  line->startWidth = 20;
  line->endWidth = 100;
  line->startColor = rgba(0, 0, 0, 0xFF);
  line->endColor = rgba(0x40, 0x40, 0x40, 0xFF);
  tag->lineStyles->addLineStyle(std::move(line));
  // The drawings differ in length on purpose: the start edges take four bytes and the end edges
  // two, so mixing them up would change the bytes.
  tag->startEdges = edges(true);
  tag->endEdges = edges(false);
  return tag;
}

// A linear gradient from green to yellow whose end matrix moves, and a clipped bitmap fill.
std::unique_ptr<DefineMorphShapeTag> gradientAndBitmapMorph() {
  auto tag = std::make_unique<DefineMorphShapeTag>();
  tag->setId(2);
  tag->startBounds = std::make_unique<SwfRect>();
  tag->endBounds = std::make_unique<SwfRect>();
  tag->fillStyles = std::make_unique<MorphFillStyleArray>();
  auto gradient = std::make_unique<MorphFillStyle>();
  gradient->type = FillStyle::linearGradientFill;
  gradient->startMatrix = std::make_unique<SwfMatrix>();
  gradient->endMatrix = std::make_unique<SwfMatrix>();
  // Only the end matrix moves. The start matrix then packs into a single zero byte and the end
  // matrix into three, which shows up if the two are swapped.
  gradient->endMatrix->translateX = 100;
  gradient->gradient = std::make_unique<MorphGradient>();
  auto stop = std::make_unique<MorphGradientRecord>();
  stop->startRatio = 0;
  stop->endRatio = 255;
  stop->startColor = rgba(0, 0xFF, 0, 0xFF);
  stop->endColor = rgba(0xFF, 0xFF, 0, 0xFF);
  gradient->gradient->records.push_back(std::move(stop));
  tag->fillStyles->addFillStyle(std::move(gradient));
  // Bitmap fills carry an id and two matrices but no colours, so none are set.
  auto bitmap = std::make_unique<MorphFillStyle>();
  bitmap->type = FillStyle::clippedBitmapFill;
  bitmap->bitmapId = 5;
  bitmap->startMatrix = std::make_unique<SwfMatrix>();
  bitmap->endMatrix = std::make_unique<SwfMatrix>();
  tag->fillStyles->addFillStyle(std::move(bitmap));
  tag->lineStyles = std::make_unique<MorphLineStyleArray>();
  tag->startEdges = edges(false);
  tag->endEdges = edges(false);
  return tag;
}

// The build function makes a fresh tag at each call, so a test may change its copy. The bytes are
// the complete tag, header included, as hex pairs separated by spaces.
struct MorphCase {
  const char* name;
  std::function<std::unique_ptr<DefineMorphShapeTag>()> build;
  std::string bytes;
};

// Built once and shared. Other tests refer to entries 0 and 1 by position, so new cases belong at
// the end.
const std::vector<MorphCase>& morphCases() {
  static const std::vector<MorphCase> cases = {
      // id | bounds 0..20 | bounds 0 | offset 27 | fills | lines | start edges | end edges
      {"solid fill and line", solidMorph,
       "a9 0b 01 00 30 0a 00 a0 08 00 1b 00 00 00"
       " 01 00 ff 00 00 ff 00 00 ff 80"
       " 01 14 00 64 00 00 00 00 ff 40 40 40 ff"
       " 00 d0 50 00 00 00"},
      // Gradient: type, start matrix, end matrix moved by 100, one stop from ratio 0 to
      // 255; bitmap: type, id, both matrices.
      {"gradient and bitmap fills", gradientAndBitmapMorph,
       "a5 0b 02 00 08 00 08 00 19 00 00 00"
       " 02 10 00 10 c8 00 01 00 00 ff 00 ff ff ff ff 00 ff 41 05 00 00 00"
       " 00 00 00 00 00"},
      {"a new tag has no parts and writes them empty", [] { return std::make_unique<DefineMorphShapeTag>(); },
       "90 0b 00 00 08 00 08 00 04 00 00 00 00 00 00 00 00 00"},
  };
  return cases;
}

}  // namespace

// The shape built in code must give the listed bytes, and so must the tag parsed from them. The
// second comparison finds a field that the reader drops even when no test looks at it by name.
TEST(MorphShape, WriteAndReadBackByteForByte) {
  for (const MorphCase& c : morphCases()) {
    SCOPED_TRACE(c.name);
    const auto built = c.build();
    EXPECT_EQ(writtenTag(*built), c.bytes);
    auto tags = parsedTags(c.bytes);
    ASSERT_EQ(tags.size(), 1u);
    // A tag class that merely kept the raw bytes would pass the byte comparison too, so the type
    // is checked first.
    ASSERT_NE(dynamic_cast<DefineMorphShapeTag*>(tags[0].get()), nullptr);
    EXPECT_EQ(writtenTag(*tags[0]), c.bytes);
  }
}

TEST(MorphShape, ReadFieldsMatchTheFormat) {
  auto tags = parsedTags(morphCases()[1].bytes);
  auto& tag = dynamic_cast<DefineMorphShapeTag&>(*tags[0]);
  EXPECT_EQ(tag.getId(), 2);
  // Counted from just behind the offset field to the end edges: 22 bytes of fills, 1 for the empty
  // line list and 2 for the start edges.
  EXPECT_EQ(tag.offset, 25u);
  ASSERT_EQ(tag.fillStyles->styles.size(), 2u);
  const MorphFillStyle& gradient = *tag.fillStyles->styles[0];
  EXPECT_EQ(gradient.type, FillStyle::linearGradientFill);
  EXPECT_EQ(gradient.endMatrix->translateX, 100);
  ASSERT_EQ(gradient.gradient->records.size(), 1u);
  EXPECT_EQ(gradient.gradient->records[0]->startRatio, 0);
  EXPECT_EQ(gradient.gradient->records[0]->endRatio, 255);
  EXPECT_EQ(gradient.gradient->records[0]->endColor->red, 0xFF);
  const MorphFillStyle& bitmap = *tag.fillStyles->styles[1];
  EXPECT_EQ(bitmap.bitmapId, 5);
  EXPECT_NE(bitmap.startMatrix, nullptr);
  EXPECT_NE(bitmap.endMatrix, nullptr);
  EXPECT_TRUE(tag.lineStyles->styles.empty());
  // The bytes hold no such flag. The reader has to set it itself, because colours in a morph shape
  // carry alpha.
  EXPECT_TRUE(tag.startEdges->withAlpha);
}

TEST(MorphShape, TheEndEdgesAreFoundThroughTheOffset) {
  // Two stray bytes after the start edges, counted by the offset: the reader skips them
  // and the written tag carries the recomputed offset.
  auto tags = parsedTags(
      "ab 0b 01 00 30 0a 00 a0 08 00 1d 00 00 00"
      " 01 00 ff 00 00 ff 00 00 ff 80"
      " 01 14 00 64 00 00 00 00 ff 40 40 40 ff"
      " 00 d0 50 00 ee ee 00 00");
  ASSERT_EQ(tags.size(), 1u);
  // The parsed tag keeps the offset it read, 27 plus the two stray bytes.
  EXPECT_EQ(dynamic_cast<DefineMorphShapeTag&>(*tags[0]).offset, 29u);
  // Writing leaves the stray bytes out, so the offset falls from 29 to 27 and the tag length from
  // 43 to 41, the same bytes as the first case.
  EXPECT_EQ(writtenTag(*tags[0]), morphCases()[0].bytes);
}

TEST(MorphShape, ThreeHundredLineStylesTakeTheEscapedCount) {
  MorphLineStyleArray lines;
  for (int i = 0; i < 300; ++i) {
    auto line = std::make_unique<MorphLineStyle>();
    line->startColor = rgba(1, 2, 3, 4);
    line->endColor = rgba(5, 6, 7, 8);
    lines.addLineStyle(std::move(line));
  }
  SwfOutputBuffer buffer(6);
  lines.write(buffer);
  const auto& bytes = buffer.bytes();
  // Three bytes for the count, then twelve per style: two widths of two bytes and two colours of
  // four.
  ASSERT_EQ(bytes.size(), 3u + 300u * 12u);
  // A count that does not fit below 255 is written as ff followed by 16 bits, low byte first:
  // 0x012c is 300.
  EXPECT_EQ(hex({bytes.begin(), bytes.begin() + 3}), "ff 2c 01");

  SwfReader reader;
  loadReader(reader, bytes);
  MorphLineStyleArray read;
  read.read(reader);
  EXPECT_EQ(read.styles.size(), 300u);
  // Looking at the last byte of the last style proves that the reader stayed in step through all
  // 300.
  EXPECT_EQ(read.styles[299]->endColor->alpha, 8);
}

TEST(MorphShape, RenumberingMovesTheIdAndEveryBitmapButNoBitmap) {
  auto tag = gradientAndBitmapMorph();
  auto none = std::make_unique<MorphFillStyle>();
  none->type = FillStyle::repeatingBitmapFill;
  // noBitmap is a marker and not an id, so adding the shift to it would turn it into a reference
  // to some character.
  none->bitmapId = FillStyle::noBitmap;
  tag->fillStyles->addFillStyle(std::move(none));
  // A style change declaring a bitmap fill inside the start drawing.
  auto change = std::make_unique<StyleChangeRecord>(StyleChangeRecord::newStylesFlag, tag->startEdges.get());
  change->newFillStyles = std::make_unique<FillStyleArray>(true);
  auto inner = std::make_unique<FillStyle>(true);
  inner->setBitmapFill(FillStyle::repeatingBitmapFill, 9, std::make_unique<SwfMatrix>());
  change->newFillStyles->addFillStyle(std::move(inner));
  // A record that declares new styles carries both lists, so the line list is present although it
  // is empty.
  change->newLineStyles = std::make_unique<LineStyleArray>(true);
  tag->startEdges = std::make_unique<SwfShape>();
  tag->startEdges->addRecord(std::move(change));

  tag->shiftIds(100, 7, 7);
  // The expected ids move by the first argument: 2 becomes 102, the bitmap 5 becomes 105 and the
  // nested bitmap 9 becomes 109.
  EXPECT_EQ(tag->getId(), 102);
  EXPECT_EQ(tag->fillStyles->styles[0]->bitmapId, 0) << "a gradient has no bitmap";
  EXPECT_EQ(tag->fillStyles->styles[1]->bitmapId, 105);
  EXPECT_EQ(tag->fillStyles->styles[2]->bitmapId, FillStyle::noBitmap);
  const auto& moved = static_cast<StyleChangeRecord&>(*tag->startEdges->records()[0]);
  // Reached only if the renumbering also walks the records of the start drawing, not just the
  // tag's own fill list.
  EXPECT_EQ(moved.newFillStyles->styles[0]->bitmapId, 109);
}
