// The line, rectangle and circle builders of the shape tags: what they draw, and the
// bytes of the tags as effects write them, read back through the tag factory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SwfRecordTestSupport.h"
#include "swf/CurvedEdgeRecord.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Made with alpha whatever tag it goes to; the same helper serves the DefineShape and the
// DefineShape3 cases.
std::unique_ptr<FillStyle> solid(SwfRgba color) {
  auto style = std::make_unique<FillStyle>(true);
  style->setSolidFill(color);
  return style;
}

std::unique_ptr<LineStyle> line(uint16_t width, SwfRgba color) {
  return std::make_unique<LineStyle>(width, color, true);
}

// The cast to a reference throws std::bad_cast when the first record is of another kind, and at()
// throws when there are no records, so a wrong shape fails the test instead of being read as
// something else.
const StyleChangeRecord& opening(const DefineShapeTag& tag) {
  return dynamic_cast<const StyleChangeRecord&>(*tag.shape()->records().at(0));
}

const StraightEdgeRecord& straight(const DefineShapeTag& tag, size_t index) {
  return dynamic_cast<const StraightEdgeRecord&>(*tag.shape()->records().at(index));
}

// Gives "xmin ymin xmax ymax", so one comparison covers all four sides and a failure prints the
// whole box.
std::string boundsOf(const DefineShapeTag& tag) {
  const SwfRect& r = *tag.bounds();
  return std::to_string(r.xmin) + " " + std::to_string(r.ymin) + " " + std::to_string(r.xmax) + " " +
         std::to_string(r.ymax);
}

// These have to stay constexpr: or-ing them yields an int, and the braces of a LineCase accept an
// int for its uint8_t flags only when it is a constant that fits.
constexpr uint8_t moveFlag = StyleChangeRecord::moveToFlag;
constexpr uint8_t fill0 = StyleChangeRecord::fillStyle0Flag;
constexpr uint8_t fill1 = StyleChangeRecord::fillStyle1Flag;
constexpr uint8_t lineFlag = StyleChangeRecord::lineStyleFlag;

}  // namespace

TEST(ReadyMadeShapes, LineIsCentredAndTakesBothFillSides) {
  // The expected start is -(width >> 1), so 200 gives -100 and 30 gives -15. The expected box
  // reaches the full width and height to either side, so 30 x 50 without a line gives "-30 -50 30
  // 50"; in the cases with a line it reaches at least 40 each way, as 200 x 0 shows with its -40
  // to 40 in y.
  struct LineCase {
    int32_t width, height;
    bool withFill, withLine;
    int32_t moveX;
    std::string bounds;
    uint8_t flags;
    uint8_t edgeKind;
    int32_t dx, dy;
  };
  const LineCase cases[] = {
      {200, 0, true, true, -100, "-200 -40 200 40", moveFlag | fill0 | fill1 | lineFlag,
       StraightEdgeRecord::horizontalLine, 200, 0},
      // A width of 0 draws a vertical edge, here of length 0.
      {0, 0, false, true, 0, "-40 -40 40 40", moveFlag | lineFlag, StraightEdgeRecord::verticalLine, 0, 0},
      // The halving rounds towards minus infinity: -7 >> 1 is -4.
      {-7, 0, false, true, 4, "-40 -40 40 40", moveFlag | lineFlag, StraightEdgeRecord::horizontalLine, -7, 0},
      {30, 50, true, false, -15, "-30 -50 30 50", moveFlag | fill0 | fill1, StraightEdgeRecord::generalLine, 30,
       50},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    DefineShapeTag tag;
    tag.makeLine(c.width, c.height, c.withFill ? solid({1, 2, 3, 255}) : nullptr,
                 c.withLine ? line(20, {0, 0, 0, 255}) : nullptr);
    EXPECT_EQ(boundsOf(tag), c.bounds);
    // A wrong count leaves the whole test, not just this case, as record 2 is indexed unchecked
    // below.
    ASSERT_EQ(tag.shape()->records().size(), 3u);  // opening, edge, end
    const StyleChangeRecord& start = opening(tag);
    EXPECT_EQ(start.flags, c.flags);
    EXPECT_EQ(start.moveDx, c.moveX);
    // Only x is halved: the 30 x 50 line runs from (-15, 0) to (15, 50).
    EXPECT_EQ(start.moveDy, 0);
    const StraightEdgeRecord& edge = straight(tag, 1);
    EXPECT_EQ(edge.lineType, c.edgeKind);
    EXPECT_EQ(edge.dx, c.dx);
    EXPECT_EQ(edge.dy, c.dy);
    EXPECT_EQ(tag.shape()->records()[2]->recordKind(), ShapeRecord::endKind);
    // A style that was not given leaves a null array, not an empty one.
    EXPECT_EQ(tag.shape()->fillStyles() != nullptr, c.withFill);
    EXPECT_EQ(tag.shape()->lineStyles() != nullptr, c.withLine);
  }
}

TEST(ReadyMadeShapes, RectangleRunsClockwiseWithFillStyleOne) {
  DefineShapeTag tag;
  // The arguments are left, top, width and height, so the right and bottom sides are -20 + 40 =
  // 20. With no line style the box gets no margin.
  tag.makeRectangle(-20, -20, 40, 40, solid({255, 255, 255, 255}), nullptr);
  EXPECT_EQ(boundsOf(tag), "-20 -20 20 20");
  ASSERT_NE(tag.shape()->fillStyles(), nullptr);
  EXPECT_EQ(tag.shape()->fillStyles()->count(), 1);
  EXPECT_EQ(tag.shape()->lineStyles(), nullptr);
  const StyleChangeRecord& start = opening(tag);
  EXPECT_EQ(start.flags, moveFlag | fill1);
  // Style indexes count from 1, as 0 means no fill in SWF.
  EXPECT_EQ(start.fillStyle1, 1);
  EXPECT_EQ(start.moveDx, -20);
  EXPECT_EQ(start.moveDy, -20);
  // Edges are relative: right, down, left, up, with y growing downwards. They add up to zero,
  // which closes the outline, and running clockwise keeps the inside on the right, the side fill
  // style 1 paints.
  const int32_t expected[4][2] = {{40, 0}, {0, 40}, {-40, 0}, {0, -40}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(straight(tag, i + 1).dx, expected[i][0]);
    EXPECT_EQ(straight(tag, i + 1).dy, expected[i][1]);
  }
}

TEST(ReadyMadeShapes, CircleCurvesThroughTheCornersOfItsSquare) {
  DefineShape3Tag tag;
  tag.makeCircle(100, solid({0, 0, 255, 255}), nullptr);
  EXPECT_EQ(boundsOf(tag), "-100 -100 100 100");
  EXPECT_EQ(opening(tag).flags, moveFlag | fill1);
  // Pen and control points walk bottom, left, top, right and back to the start.
  int32_t x = opening(tag).moveDx, y = opening(tag).moveDy;
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 100);
  // Each control point is relative to the pen and each anchor to its control point, hence the
  // running sum. The first curve goes from (0, 100) by (-100, 0) to the control (-100, 100), then
  // by (0, -100) to the anchor (-100, 0). The last anchor equals the start, so the outline is
  // closed.
  const int32_t controls[4][2] = {{-100, 100}, {-100, -100}, {100, -100}, {100, 100}};
  const int32_t anchors[4][2] = {{-100, 0}, {0, -100}, {100, 0}, {0, 100}};
  for (size_t i = 0; i < 4; ++i) {
    const auto& curve = dynamic_cast<const CurvedEdgeRecord&>(*tag.shape()->records().at(i + 1));
    x += curve.controlDx;
    y += curve.controlDy;
    EXPECT_EQ(x, controls[i][0]);
    EXPECT_EQ(y, controls[i][1]);
    x += curve.anchorDx;
    y += curve.anchorDy;
    EXPECT_EQ(x, anchors[i][0]);
    EXPECT_EQ(y, anchors[i][1]);
  }
}

namespace {

// Worked out field by field: for the dot, RGB white in one fill style, one fill bit, a
// move to (-20, -20) in 6-bit fields and four edges of 40 in 7-bit fields.
struct BuiltCase {
  const char* name;
  // A function rather than a finished tag, so that the tag is built while the test runs and not
  // during static initialisation.
  std::function<std::unique_ptr<DefineShapeTag>()> build;
  std::string bytes;
};

// Tag must derive from DefineShapeTag; the drawing function sees only the base, so one signature
// serves every shape kind.
template <typename Tag>
std::unique_ptr<DefineShapeTag> built(uint16_t id, const std::function<void(DefineShapeTag&)>& draw) {
  auto tag = std::make_unique<Tag>();
  draw(*tag);
  tag->setId(id);
  return tag;
}

const BuiltCase builtCases[] = {
    {"white dot",
     [] {
       return built<DefineShapeTag>(3, [](DefineShapeTag& tag) {
         tag.makeRectangle(-20, -20, 40, 40, solid({255, 255, 255, 255}), nullptr);
       });
     },
     "99 00 03 00 35 8a 58 a0 01 00 ff ff ff 00 10 14 d6 59 d4 51 aa a3 52 c6 ad 80 00"},
    {"underline",
     [] {
       return built<DefineShape3Tag>(1, [](DefineShapeTag& tag) {
         tag.makeLine(200, 0, nullptr, line(40, {255, 0, 0, 128}));
       });
     },
     "18 08 01 00 4c e1 91 d8 14 00 00 01 28 00 ff 00 00 80 01 25 13 80 1d c6 40 00"},
    {"disc",
     [] {
       return built<DefineShape3Tag>(2, [](DefineShapeTag& tag) {
         tag.makeCircle(100, solid({0, 0, 255, 255}), line(20, {0, 0, 0, 255}));
       });
     },
     "2d 08 02 00 44 e3 24 e3 20 01 00 00 00 ff ff 01 14 00 00 00 00 ff 11 35 00 0c 9c d3 80 00 13 93 00 4e "
     "32 00 4c c8 00 00 c9 30 03 24 e0 00 00"},
};

}  // namespace

TEST(ReadyMadeShapes, BuiltTagsWriteAndReadBack) {
  for (const BuiltCase& c : builtCases) {
    SCOPED_TRACE(c.name);
    auto tag = c.build();
    SwfOutputBuffer buffer(6);
    tag->write(buffer);
    EXPECT_EQ(hex(buffer.bytes()), c.bytes);

    SwfReader reader;
    // The reader gets the expected bytes, not the ones just written, so a failure in writing does
    // not spoil the check of reading.
    loadReader(reader, bytesFromHex(c.bytes));
    reader.parseTags();
    auto tags = reader.takeTags();
    // A plain check with continue lets the remaining cases run, while still keeping tags[0] from
    // being touched when nothing was read.
    if (tags.size() != 1u) {
      ADD_FAILURE() << tags.size() << " tags read";
      continue;
    }
    EXPECT_EQ(tags[0]->tagCode(), tag->tagCode());
    // Writing the parsed tag again shows that reading kept everything the bytes hold.
    SwfOutputBuffer again(6);
    tags[0]->write(again);
    EXPECT_EQ(hex(again.bytes()), c.bytes);
  }
}
