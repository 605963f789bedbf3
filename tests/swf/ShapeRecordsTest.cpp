// Shape records, the two shape containers and the DefineShape tags. The bit-packed
// layouts are checked against bytes worked out field by field.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SwfRecordTestSupport.h"
#include "swf/CurvedEdgeRecord.h"
#include "swf/DefineShape2Tag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/EndShapeRecord.h"
#include "swf/ShapeWithStyle.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Builds a record from its fields and lets updateFlags work out which of them are written. For
// example, moveTo(shape, 20, 20, 1, 1) gets the move, fill 1 and line flags, which come out as the
// six leading bits 001101. The record keeps a pointer to the shape, so add it to that same shape.
std::unique_ptr<StyleChangeRecord> moveTo(SwfShape& shape, int32_t dx, int32_t dy, uint16_t fill1,
                                          uint16_t line = 0) {
  auto record = std::make_unique<StyleChangeRecord>(0, &shape);
  record->initMoveTo(dx, dy, &shape);
  // The first argument is the style index, counted from 1, and the second picks the side: 0 sets
  // fillStyle0, 1 sets fillStyle1.
  record->setFillStyle(fill1, 1);
  record->setLineStyle(line);
  // This has to follow the setters: the record starts with flags 0, and a record whose flags are 0
  // is not written at all.
  record->updateFlags();
  return record;
}

// Gives the array and its styles the same colour form. The colours carry four components either
// way; without alpha the fourth is dropped on writing, so a red fill takes the five bytes 01 00 ff
// 00 00: the count, the solid type and three colour bytes.
std::unique_ptr<FillStyleArray> solidFills(std::initializer_list<SwfRgba> colors, bool withAlpha) {
  auto fills = std::make_unique<FillStyleArray>(withAlpha);
  for (const SwfRgba& color : colors) {
    auto style = std::make_unique<FillStyle>(withAlpha);
    style->setSolidFill(color);
    fills->addFillStyle(std::move(style));
  }
  return fills;
}

struct ShapeCase {
  const char* name;
  std::function<std::unique_ptr<SwfShape>()> build;
  std::string bytes;
  // Reading gives records that write the same bytes again.
  bool roundTrip = true;
};

// Each row pairs a shape built through the API with its exact bytes. Bit fields run on from one
// record to the next without alignment, so a change in one record can alter the bytes of those
// after it.
const ShapeCase shapeCases[] = {
    // A move to (0, 0) takes a size of 1 and two one-bit zeros; a horizontal edge of 100
    // has the size field 6 and one 8-bit delta; a zero edge takes 2-bit deltas.
    {"glyph-like shape with every edge kind",
     [] {
       auto shape = std::make_unique<SwfShape>();
       // A plain SwfShape has no style arrays to take index widths from, so they are set by hand:
       // one bit for fills and none for lines gives the header byte 10.
       shape->setBits(1, 0);
       // The flags are passed in because they cannot come from the fields here: updateFlags sees
       // zero deltas as no move, and the move to (0, 0) would be lost.
       auto start = std::make_unique<StyleChangeRecord>(
           StyleChangeRecord::moveToFlag | StyleChangeRecord::fillStyle1Flag, shape.get());
       start->setFillStyle(1, 1);
       shape->addRecord(std::move(start));
       shape->addRecord(std::make_unique<StraightEdgeRecord>(100, 0, StraightEdgeRecord::horizontalLine));
       // In the same eight bits -100 is 10011100, two's complement, and a direction bit of 1 marks
       // the edge as vertical.
       shape->addRecord(std::make_unique<StraightEdgeRecord>(0, -100, StraightEdgeRecord::verticalLine));
       // The arguments are the control delta, then the anchor delta. The four values share the
       // width of the largest: -100 needs eight bits, so the curve holds 00, 32, 9c and 32 after
       // its size field.
       shape->addRecord(std::make_unique<CurvedEdgeRecord>(0, 50, -100, 50));
       shape->addRecord(std::make_unique<StraightEdgeRecord>(0, 0, StraightEdgeRecord::generalLine));
       shape->addRecord(std::make_unique<EndShapeRecord>());
       return shape;
     },
     "10 14 27 61 93 66 72 60 03 29 c3 2c 20 00"},
    {"one fill and one line: one-bit indexes",
     [] {
       auto shape = std::make_unique<ShapeWithStyle>(false);
       shape->setFillStyles(solidFills({{0xFF, 0, 0, 0xFF}}, false));
       auto lines = std::make_unique<LineStyleArray>(false);
       // The width takes two bytes, low byte first (14 00), and the colour three, because the line
       // style was made without alpha.
       lines->addLineStyle(std::make_unique<LineStyle>(20, SwfRgba{0, 0, 0, 0xFF}, false));
       shape->setLineStyles(std::move(lines));
       shape->addRecord(moveTo(*shape, 20, 20, 1, 1));
       // 200 needs nine bits as a signed number (011001000), one more than 100 did, so the size
       // field holds 7.
       shape->addRecord(std::make_unique<StraightEdgeRecord>(200, 0, StraightEdgeRecord::horizontalLine));
       shape->addRecord(std::make_unique<EndShapeRecord>());
       return std::unique_ptr<SwfShape>(std::move(shape));
     },
     "01 00 ff 00 00 01 14 00 00 00 00 11 34 ca 29 ee 32 00"},
    {"no styles: two empty arrays and zero nibbles",
     [] {
       auto shape = std::make_unique<ShapeWithStyle>(false);
       // With no styles the shape is four bytes: the fill count, the line count, the byte with
       // both index widths, and the six end bits padded to a whole byte.
       shape->addRecord(std::make_unique<EndShapeRecord>());
       return std::unique_ptr<SwfShape>(std::move(shape));
     },
     "00 00 00 00"},
    // Three new fills make the fill indexes after the record two bits wide.
    {"new styles change the index width for the records after them",
     [] {
       auto shape = std::make_unique<ShapeWithStyle>(false);
       shape->setFillStyles(solidFills({{0xFF, 0, 0, 0xFF}}, false));
       auto change = std::make_unique<StyleChangeRecord>(0, shape.get());
       // This record's own index is written before its new arrays and still has the old one-bit
       // width: 52 is the flags 010100, the index 1 and one bit of padding.
       change->setFillStyle(1, 1);
       change->newFillStyles = solidFills({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}}, false);
       change->updateFlags();
       shape->addRecord(std::move(change));
       auto pick = std::make_unique<StyleChangeRecord>(0, shape.get());
       // Index 3 needs the new width. The bytes 0b 00 are the flags 000010, the two-bit index 11
       // and then the end record; with one bit the index would not fit.
       pick->setFillStyle(3, 0);
       pick->updateFlags();
       shape->addRecord(std::move(pick));
       shape->addRecord(std::make_unique<EndShapeRecord>());
       return std::unique_ptr<SwfShape>(std::move(shape));
     },
     "01 00 ff 00 00 00 10 52 03 00 01 02 03 00 04 05 06 00 07 08 09 00 20 0b 00"},
    // Without arrays the flag would make readers take the next records for styles.
    {"new-styles flag without arrays is not written",
     [] {
       auto shape = std::make_unique<SwfShape>();
       // The flag is forced in here, since updateFlags would not set it without an array. The
       // written flags are 000001, leaving just the move.
       shape->addRecord(std::make_unique<StyleChangeRecord>(
           StyleChangeRecord::newStylesFlag | StyleChangeRecord::moveToFlag, shape.get()));
       shape->addRecord(std::make_unique<EndShapeRecord>());
       return shape;
     },
     "00 04 20 00", false},
    // Six zero bits would end the shape before the edge.
    {"a style change without flags writes nothing",
     [] {
       auto shape = std::make_unique<SwfShape>();
       // The empty record leaves no trace in the bytes, so reading gives two records where three
       // were built. That is why this row skips the comparison after reading.
       shape->addRecord(std::make_unique<StyleChangeRecord>(0, shape.get()));
       shape->addRecord(std::make_unique<StraightEdgeRecord>(1, 0, StraightEdgeRecord::horizontalLine));
       shape->addRecord(std::make_unique<EndShapeRecord>());
       return shape;
     },
     "00 c0 40", false},
};

}  // namespace

TEST(Shape, WritesAndReadsTheTable) {
  for (const ShapeCase& c : shapeCases) {
    SCOPED_TRACE(c.name);
    auto shape = c.build();
    SwfOutputBuffer buffer(6);
    shape->write(buffer);
    EXPECT_EQ(hex(buffer.bytes()), c.bytes);
    // Writing twice gives the same bytes: the counts in force start over each time.
    SwfOutputBuffer again(6);
    shape->write(again);
    EXPECT_EQ(hex(again.bytes()), c.bytes);
    if (!c.roundTrip) continue;

    SwfReader reader;
    loadReader(reader, bytesFromHex(c.bytes));
    std::unique_ptr<SwfShape> read;
    // The reader has to be given the same kind of container, as the bytes do not say which it is:
    // ShapeWithStyle expects two style arrays before the index widths, and SwfShape starts with
    // the widths.
    if (dynamic_cast<ShapeWithStyle*>(shape.get())) {
      read = std::make_unique<ShapeWithStyle>(false);
    } else {
      read = std::make_unique<SwfShape>();
    }
    // read returns the number of bytes it used, so this also catches a reader that stops early or
    // runs past the end record.
    EXPECT_EQ(read->read(reader), bytesFromHex(c.bytes).size());
    ASSERT_EQ(read->records().size(), shape->records().size());
    for (size_t i = 0; i < read->records().size(); ++i) {
      EXPECT_EQ(read->records()[i]->recordKind(), shape->records()[i]->recordKind()) << i;
    }
    SwfOutputBuffer rewritten(6);
    read->write(rewritten);
    EXPECT_EQ(hex(rewritten.bytes()), c.bytes);
  }
}

// Uses the bytes of the new-styles row above to check the state a read leaves behind, which
// rewriting alone would not show.
TEST(Shape, ReadingFollowsNewStylesAndRestoresTheHeaderCounts) {
  SwfReader reader;
  loadReader(reader,
             bytesFromHex("01 00 ff 00 00 00 10 52 03 00 01 02 03 00 04 05 06 00 07 08 09 00 20 0b 00"));
  ShapeWithStyle shape(false);
  shape.read(reader);
  ASSERT_EQ(shape.records().size(), 3u);
  const auto& change = static_cast<const StyleChangeRecord&>(*shape.records()[0]);
  ASSERT_NE(change.newFillStyles, nullptr);
  EXPECT_EQ(change.newFillStyles->count(), 3);
  // Comes from the byte 20 after the new arrays, whose high half is the fill index width for the
  // records that follow.
  EXPECT_EQ(change.fillBits, 2);
  const auto& pick = static_cast<const StyleChangeRecord&>(*shape.records()[1]);
  EXPECT_EQ(pick.fillStyle0, 3);
  EXPECT_EQ(shape.records()[2]->recordKind(), ShapeRecord::endKind);
  // Two bits were in force when the records ended, yet the shape is back at the width from its
  // header.
  EXPECT_EQ(shape.currentFillBits, 1);
  EXPECT_EQ(shape.initialFillBits, 1);
}

// Checks the values behind the first table row, so that a reader and writer with the same mistake
// cannot hide it by agreeing on the bytes.
TEST(Shape, EdgeRecordsReadTheirDeltas) {
  SwfReader reader;
  loadReader(reader, bytesFromHex("10 14 27 61 93 66 72 60 03 29 c3 2c 20 00"));
  SwfShape shape;
  shape.read(reader);
  ASSERT_EQ(shape.records().size(), 6u);
  const auto& horizontal = static_cast<const StraightEdgeRecord&>(*shape.records()[1]);
  EXPECT_EQ(horizontal.lineType, StraightEdgeRecord::horizontalLine);
  EXPECT_EQ(horizontal.dx, 100);
  const auto& vertical = static_cast<const StraightEdgeRecord&>(*shape.records()[2]);
  EXPECT_EQ(vertical.lineType, StraightEdgeRecord::verticalLine);
  EXPECT_EQ(vertical.dy, -100);
  const auto& curve = static_cast<const CurvedEdgeRecord&>(*shape.records()[3]);
  EXPECT_EQ((std::vector<int32_t>{curve.controlDx, curve.controlDy, curve.anchorDx, curve.anchorDy}),
            (std::vector<int32_t>{0, 50, -100, 50}));
  // Exactly one end record.
  EXPECT_EQ(shape.records().back()->recordKind(), ShapeRecord::endKind);
  EXPECT_EQ(shape.records()[4]->recordKind(), ShapeRecord::straightEdgeKind);
}

// The four-bit size field holds at most 15 and stands for two bits more, so a delta has at most 17
// signed bits: -65536 to 65535. Larger values must stop at the limit; cutting off high bits would
// turn 70000 into 4464, for instance.
TEST(Shape, EdgeDeltasBeyondTheFieldSaturate) {
  const struct {
    int32_t dx, dy;
    int32_t readDx, readDy;
  } cases[] = {{65535, -65536, 65535, -65536}, {70000, 1, 65535, 1}, {-70000, 0, -65536, 0}};
  for (const auto& c : cases) {
    SwfShape shape;
    shape.addRecord(std::make_unique<StraightEdgeRecord>(c.dx, c.dy));
    // The anchor takes the two deltas swapped, so anchorDy is written from dx and must saturate
    // just as the straight edge's dx does.
    shape.addRecord(std::make_unique<CurvedEdgeRecord>(c.dx, c.dy, c.dy, c.dx));
    SwfOutputBuffer buffer;
    shape.write(buffer);
    SwfReader reader;
    loadReader(reader, buffer.bytes());
    SwfShape read;
    read.read(reader);
    // Two edges were added; the third record read is the end that the writer supplies itself.
    ASSERT_EQ(read.records().size(), 3u);
    const auto& edge = static_cast<const StraightEdgeRecord&>(*read.records()[0]);
    EXPECT_EQ(edge.dx, c.readDx);
    EXPECT_EQ(edge.dy, c.readDy);
    const auto& curve = static_cast<const CurvedEdgeRecord&>(*read.records()[1]);
    EXPECT_EQ(curve.anchorDy, c.readDx);
  }
}

// Each of the five flags has its own source: a non-zero move delta, either fill index, the line
// index, or a new style array. Setting one of each gives 0x1F, and a fresh record gives 0.
TEST(Shape, UpdateFlagsDerivesFromTheFields) {
  StyleChangeRecord record;
  record.updateFlags();
  EXPECT_EQ(record.flags, 0);
  record.moveDy = -1;
  record.setFillStyle(2, 0);
  // The side here is 7, not 1: a value other than 0 still selects fillStyle1.
  record.setFillStyle(1, 7);
  record.setLineStyle(1);
  record.newLineStyles = std::make_unique<LineStyleArray>();
  record.updateFlags();
  EXPECT_EQ(record.flags, 0x1F);
}

TEST(Shape, CopiesAreDeepAndBelongToTheirShape) {
  ShapeWithStyle original(false);
  original.setFillStyles(solidFills({{0xFF, 0, 0, 0xFF}}, false));
  auto change = moveTo(original, 20, 20, 1);
  change->newFillStyles = solidFills({{1, 2, 3, 0}}, false);
  change->updateFlags();
  original.addRecord(std::move(change));
  original.addRecord(std::make_unique<CurvedEdgeRecord>(1, 2, 3, 4));
  original.addRecord(std::make_unique<EndShapeRecord>());
  SwfOutputBuffer expected;
  original.write(expected);

  ShapeWithStyle copy(original);
  const auto& copiedChange = static_cast<const StyleChangeRecord&>(*copy.records()[0]);
  // A copied record must point to the copy. If it kept the old owner, it would depend on the
  // original shape's state and lifetime.
  EXPECT_EQ(copiedChange.owner(), &copy);
  // Emptying the original before the copy is written exposes records or styles still shared
  // between the two.
  original.clear();
  SwfOutputBuffer written;
  copy.write(written);
  EXPECT_EQ(hex(written.bytes()), hex(expected.bytes()));
}

namespace {

// A 1000 x 1000 twip square filled with fill style 1.
std::unique_ptr<DefineShapeTag> square(std::unique_ptr<DefineShapeTag> tag, SwfRgba color) {
  // The tag kind decides whether colours have alpha, and the shape and its fills are built to
  // match.
  const bool alpha = tag->hasAlpha();
  tag->setId(1);
  auto shape = std::make_unique<ShapeWithStyle>(alpha);
  shape->setFillStyles(solidFills({color}, alpha));
  auto start = std::make_unique<StyleChangeRecord>(
      StyleChangeRecord::moveToFlag | StyleChangeRecord::fillStyle1Flag, shape.get());
  start->setFillStyle(1, 1);
  shape->addRecord(std::move(start));
  // The four edges return to the start, so the outline is closed. A delta of 1000 or -1000 takes
  // 11 bits, which makes the size field 9.
  shape->addRecord(std::make_unique<StraightEdgeRecord>(1000, 0, StraightEdgeRecord::horizontalLine));
  shape->addRecord(std::make_unique<StraightEdgeRecord>(0, 1000, StraightEdgeRecord::verticalLine));
  shape->addRecord(std::make_unique<StraightEdgeRecord>(-1000, 0, StraightEdgeRecord::horizontalLine));
  shape->addRecord(std::make_unique<StraightEdgeRecord>(0, -1000, StraightEdgeRecord::verticalLine));
  shape->addRecord(std::make_unique<EndShapeRecord>());
  tag->setShape(std::move(shape));
  tag->setBounds(std::make_unique<SwfRect>(0, 0, 1000, 1000));
  return tag;
}

// Parses the bytes as a tag stream and hands over the first tag, or null if there was none. The
// tag outlives the local reader.
std::unique_ptr<SwfTag> parsedTag(const std::string& bytes) {
  SwfReader reader;
  loadReader(reader, bytesFromHex(bytes));
  reader.parseTags();
  auto tags = reader.takeTags();
  if (tags.empty()) return nullptr;
  return std::move(tags.front());
}

struct DefineShapeCase {
  const char* name;
  std::function<std::unique_ptr<DefineShapeTag>()> build;
  std::string bytes;
  bool alphaRead;
};

// The tag body is split just after the fill's red, green and blue, where DefineShape3 adds its
// alpha byte. This half holds the id, the bounds (an 11-bit rectangle in seven bytes) and the
// fill. Both strings must stay above the table, which joins them while it is being initialised.
const std::string squareBody = "01 00 58 00 7d 00 01 f4 00 01 00 ff 00 00";
const std::string squareRecords = "00 10 14 27 91 f4 72 be 8e 48 31 cb 06 00";

// The first two bytes hold the tag code times 64 plus the body length. For DefineShape that is 2 *
// 64 + 28 = 0x9c; for DefineShape3, with its extra alpha byte, 32 * 64 + 29 = 0x81d, written low
// byte first as 1d 08.
const DefineShapeCase defineShapeCases[] = {
    {"DefineShape",
     [] {
       return square(std::make_unique<DefineShapeTag>(), {0xFF, 0, 0, 0x80});
     },
     "9c 00 " + squareBody + " " + squareRecords, false},
    {"DefineShape2",
     [] {
       return square(std::make_unique<DefineShape2Tag>(), {0xFF, 0, 0, 0x80});
     },
     "9c 05 " + squareBody + " " + squareRecords, false},
    {"DefineShape3",
     [] {
       return square(std::make_unique<DefineShape3Tag>(), {0xFF, 0, 0, 0x80});
     },
     "1d 08 " + squareBody + " 80 " + squareRecords, true},
    // The tag code decides the colour form, whatever the styles were made with.
    {"DefineShape3 with styles made without alpha",
     [] {
       auto tag = square(std::make_unique<DefineShape3Tag>(), {0xFF, 0, 0, 0x80});
       tag->shape()->fillStyles()->setWithAlpha(false);
       return tag;
     },
     "1d 08 " + squareBody + " 80 " + squareRecords, true},
};

}  // namespace

TEST(DefineShapeTag, WritesAndReadsTheTable) {
  for (const DefineShapeCase& c : defineShapeCases) {
    SCOPED_TRACE(c.name);
    auto tag = c.build();
    SwfOutputBuffer buffer(6);
    EXPECT_EQ(tag->write(buffer), bytesFromHex(c.bytes).size());
    EXPECT_EQ(hex(buffer.bytes()), c.bytes);

    auto read = parsedTag(c.bytes);
    auto* shapeTag = dynamic_cast<DefineShapeTag*>(read.get());
    // A failed parse or another tag type both end up as null here, so the test stops before using
    // the pointer.
    ASSERT_NE(shapeTag, nullptr);
    EXPECT_EQ(shapeTag->tagCode(), tag->tagCode());
    EXPECT_EQ(shapeTag->getId(), 1);
    ASSERT_NE(shapeTag->bounds(), nullptr);
    EXPECT_EQ(shapeTag->bounds()->xmax, 1000);
    ASSERT_NE(shapeTag->shape(), nullptr);
    EXPECT_EQ(shapeTag->shape()->withAlpha, c.alphaRead);
    const FillStyle& fill = *shapeTag->shape()->fillStyles()->styles.at(0);
    EXPECT_EQ(fill.withAlpha, c.alphaRead);
    // DefineShape and DefineShape2 do not store the 0x80 given to the fill, so it reads back as
    // opaque.
    EXPECT_EQ(fill.color->alpha, c.alphaRead ? 0x80 : 0xFF);
    SwfOutputBuffer rewritten(6);
    shapeTag->write(rewritten);
    EXPECT_EQ(hex(rewritten.bytes()), c.bytes);
  }
}

// With no bounds or shape set, the tag writes an all-zero rectangle (08 00) and the four-byte
// empty shape. With the two id bytes the body is 8 long, hence the header 88 00.
TEST(DefineShapeTag, AnEmptyTagStillWritesBoundsAndShape) {
  DefineShapeTag tag;
  tag.setId(4);
  SwfOutputBuffer buffer;
  tag.write(buffer);
  EXPECT_EQ(hex(buffer.bytes()), "88 00 04 00 08 00 00 00 00 00");
}

TEST(DefineShapeTag, ShiftIdsRenumbersBitmapFillsButNotTheMissingBitmap) {
  auto tag = square(std::make_unique<DefineShape2Tag>(), {1, 2, 3, 4});
  auto bitmaps = std::make_unique<FillStyleArray>();
  for (uint16_t id : {uint16_t{5}, FillStyle::noBitmap}) {
    auto style = std::make_unique<FillStyle>();
    style->setBitmapFill(FillStyle::clippedBitmapFill, id, std::make_unique<SwfMatrix>());
    bitmaps->addFillStyle(std::move(style));
  }
  // The shape gets a copy so that the same styles can also go into a style change below; the shift
  // has to reach both places.
  tag->shape()->setFillStyles(std::make_unique<FillStyleArray>(*bitmaps));
  auto change = std::make_unique<StyleChangeRecord>();
  change->newFillStyles = std::move(bitmaps);
  change->updateFlags();
  tag->shape()->addRecord(std::move(change));

  // The tag's own id and the bitmap ids both move by the first argument: 1 becomes 101 and 5
  // becomes 105. The value for a missing bitmap is a marker, not an id, and must stay as it is.
  tag->shiftIds(100, 7, 9);
  EXPECT_EQ(tag->getId(), 101);
  const auto& styles = tag->shape()->fillStyles()->styles;
  EXPECT_EQ(styles[0]->bitmapId, 105);
  EXPECT_EQ(styles[1]->bitmapId, FillStyle::noBitmap);
  const auto& change2 = static_cast<const StyleChangeRecord&>(*tag->shape()->records().back());
  EXPECT_EQ(change2.newFillStyles->styles[0]->bitmapId, 105);
  EXPECT_EQ(change2.newFillStyles->styles[1]->bitmapId, FillStyle::noBitmap);
}

TEST(DefineShapeTag, CopyFromIsDeep) {
  auto original = square(std::make_unique<DefineShape3Tag>(), {0xFF, 0, 0, 0x80});
  DefineShape3Tag copy;
  copy.copyFrom(*original);
  // Changing the shape and the bounds of the original must leave the copy's bytes as they were.
  original->shape()->clear();
  original->bounds()->xmax = 5;
  SwfOutputBuffer buffer;
  copy.write(buffer);
  EXPECT_EQ(hex(buffer.bytes()), "1d 08 " + squareBody + " 80 " + squareRecords);
  copy.clear();
  EXPECT_EQ(copy.shape(), nullptr);
  EXPECT_EQ(copy.bounds(), nullptr);
}

// The writer adds the end when the list lacks one and does not double it when present: these are
// the bytes of the table row that has an explicit end record.
TEST(Shape, AShapeWithoutAnEndRecordStillEnds) {
  SwfShape shape;
  shape.addRecord(std::make_unique<StraightEdgeRecord>(1, 0, StraightEdgeRecord::horizontalLine));
  SwfOutputBuffer buffer;
  shape.write(buffer);
  // The edge's ten bits, then six zero bits, not two bits of padding.
  EXPECT_EQ(hex(buffer.bytes()), "00 c0 40");
}
