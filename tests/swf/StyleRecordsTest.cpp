// Fill styles, gradients, line styles and their counted arrays: one table of cases per
// record kind drives writing and reading.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SwfRecordTestSupport.h"
#include "swf/FillStyleArray.h"
#include "swf/LineStyleArray.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Checks how fill styles, gradients, line styles and their arrays turn into bytes and back.
// Builder functions make the styles, a table pairs fill styles with their hex text, and the tests
// write each one, read it into a fresh object and write it again. Whether colours take three or
// four bytes is not stored in the bytes, so reader and writer must be given the same alpha
// setting. Further tests cover deep copies, limits on counts and input that ends early.
std::unique_ptr<GradientRecord> stop(uint8_t ratio, SwfRgba color, bool withAlpha) {
  return std::make_unique<GradientRecord>(ratio, color, withAlpha);
}

// No scale is set, so only the offsets are written. For (20, 40) that is two zero flag bits, a
// five-bit width of 7, then 0010100 and 0101000, padded to 0e 51 40. Seven bits are needed because
// the values are signed.
std::unique_ptr<SwfMatrix> translation(int32_t x, int32_t y) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  return matrix;
}

// Unlike a matrix fresh from its constructor, which is written as the single byte 00, this one
// stores its scale of 1.0 explicitly and takes six bytes: c9 00 00 40 00 00.
std::unique_ptr<SwfMatrix> identity() {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->setIdentity();
  return matrix;
}

std::unique_ptr<FillStyle> solid(SwfRgba color, bool withAlpha) {
  auto style = std::make_unique<FillStyle>(withAlpha);
  style->setSolidFill(color);
  return style;
}

// Takes ownership of the matrix and both stops. The alpha setting goes to the style and the
// gradient but not to the stops, so callers must build those with the same setting.
std::unique_ptr<FillStyle> gradientFill(uint8_t type, std::unique_ptr<SwfMatrix> matrix, bool withAlpha,
                                        std::unique_ptr<GradientRecord> first,
                                        std::unique_ptr<GradientRecord> second) {
  auto style = std::make_unique<FillStyle>(withAlpha);
  style->type = type;
  style->matrix = std::move(matrix);
  style->gradient = std::make_unique<Gradient>(withAlpha);
  style->gradient->addRecord(std::move(first));
  style->gradient->addRecord(std::move(second));
  return style;
}

// A row sets roundTrip to false when its bytes are not a complete style. A solid fill without a
// colour writes just 00, and a reader would look for colour bytes after it.
struct FillCase {
  const char* name;
  std::function<std::unique_ptr<FillStyle>()> build;
  std::string bytes;
  bool roundTrip = true;
};

// Rows hold functions rather than styles, so each test run works on a fresh object. Bytes follow
// the order type, colour for solid fills; type, matrix, stop count, stops for gradients; type,
// bitmap id, matrix for bitmaps.
const FillCase fillCases[] = {
    {"solid without alpha",
     [] {
       return solid({0xFF, 0, 0, 0x80}, false);
     },
     "00 ff 00 00"},
    {"solid with alpha",
     [] {
       return solid({0x10, 0x20, 0x30, 0x80}, true);
     },
     "00 10 20 30 80"},
    {"linear gradient, empty matrix",
     [] {
       return gradientFill(FillStyle::linearGradientFill, std::make_unique<SwfMatrix>(), false,
                           stop(0, {0xFF, 0, 0, 0xFF}, false), stop(255, {0, 0, 0xFF, 0xFF}, false));
     },
     "10 00 02 00 ff 00 00 ff 00 00 ff"},
    // A DefineShape3 radial gradient: the count, then ratio and RGBA twice.
    {"radial gradient with alpha",
     [] {
       return gradientFill(FillStyle::radialGradientFill, translation(20, 40), true,
                           stop(0, {0x11, 0x22, 0x33, 0xFF}, true), stop(255, {0x44, 0x55, 0x66, 0}, true));
     },
     "12 0e 51 40 02 00 11 22 33 ff ff 44 55 66 00"},
    {"gradient stop without colour, without alpha",
     [] {
       // The first stop has no colour object, yet it still fills its place with ratio 0 and three
       // zero bytes; otherwise the second stop would be read from the wrong offset.
       return gradientFill(FillStyle::linearGradientFill, std::make_unique<SwfMatrix>(), false,
                           std::make_unique<GradientRecord>(), stop(255, {1, 2, 3, 0}, false));
     },
     "10 00 02 00 00 00 00 ff 01 02 03"},
    {"gradient stop without colour, with alpha",
     [] {
       // With alpha, a missing colour is written as opaque black, 00 00 00 ff. The record was not
       // given the setting by a constructor argument, so it is set by hand.
       auto empty = std::make_unique<GradientRecord>();
       empty->ratio = 7;
       empty->withAlpha = true;
       return gradientFill(FillStyle::radialGradientFill, std::make_unique<SwfMatrix>(), true,
                           std::move(empty), stop(255, {1, 2, 3, 4}, true));
     },
     "12 00 02 07 00 00 00 ff ff 01 02 03 04"},
    {"clipped bitmap",
     [] {
       auto style = std::make_unique<FillStyle>(true);
       style->setBitmapFill(FillStyle::clippedBitmapFill, 7, identity());
       return style;
     },
     "41 07 00 c9 00 00 40 00 00"},
    {"unknown type writes its byte only",
     [] {
       // The style still holds a colour, which shows that the type byte alone decides what is
       // written after it.
       auto style = solid({1, 2, 3, 4}, false);
       style->type = 0x13;
       return style;
     },
     "13"},
    {"solid without colour writes its type only", [] { return std::make_unique<FillStyle>(false); }, "00",
     false},
};

}  // namespace

TEST(FillStyle, WritesAndReadsTheTable) {
  for (const FillCase& c : fillCases) {
    SCOPED_TRACE(c.name);
    auto style = c.build();
    EXPECT_EQ(writtenHex(*style), c.bytes);
    if (!c.roundTrip) continue;
    SwfReader reader;
    loadReader(reader, bytesFromHex(c.bytes));
    // The setting is taken from the built style after its builder ran, since setBitmapFill may
    // have turned it off.
    FillStyle read(style->withAlpha);
    // The returned size must cover the whole input, so a read that stops early fails here even if
    // the fields look right.
    EXPECT_EQ(read.read(reader), bytesFromHex(c.bytes).size());
    EXPECT_EQ(read.type, style->type);
    EXPECT_EQ(writtenHex(read), c.bytes);
  }
}

TEST(FillStyle, ReadColoursTakeTheStyleKind) {
  const FillStyle rgb = readFromHex<FillStyle>("00 ff 80 00");
  ASSERT_NE(rgb.color, nullptr);
  EXPECT_EQ(rgb.color->alpha, 255);  // an RGB colour is opaque
  EXPECT_EQ(rgb.color->green, 0x80);

  SwfReader reader;
  // Type 12, an empty matrix, one stop at ratio 0x40, then its RGBA colour with alpha 4.
  loadReader(reader, bytesFromHex("12 00 01 40 01 02 03 04"));
  FillStyle radial(true);
  radial.read(reader);
  ASSERT_NE(radial.gradient, nullptr);
  EXPECT_TRUE(radial.gradient->withAlpha);
  ASSERT_EQ(radial.gradient->records.size(), 1u);
  EXPECT_EQ(radial.gradient->records[0]->ratio, 0x40);
  EXPECT_EQ(radial.gradient->records[0]->color->alpha, 4);
}

TEST(FillStyle, CopiesAreDeepAndKeepAlpha) {
  auto original = solid({1, 2, 3, 0x40}, true);
  const FillStyle copy(*original);
  // Changing the original after the copy exposes a shared colour object: the copy must still write
  // alpha 40.
  original->color->alpha = 0xFF;
  EXPECT_EQ(writtenHex(const_cast<FillStyle&>(copy)), "00 01 02 03 40");

  auto radial = gradientFill(FillStyle::radialGradientFill, translation(20, 40), true,
                             stop(0, {0x11, 0x22, 0x33, 0xFF}, true), stop(255, {0x44, 0x55, 0x66, 0}, true));
  FillStyle radialCopy(*radial);
  radial->gradient->clear();
  radial->matrix.reset();
  EXPECT_EQ(writtenHex(radialCopy), "12 0e 51 40 02 00 11 22 33 ff ff 44 55 66 00");
}

TEST(FillStyle, SetBitmapFillDropsColourGradientAndAlpha) {
  auto style =
      gradientFill(FillStyle::linearGradientFill, identity(), true, stop(0, {}, true), stop(1, {}, true));
  // Colour, gradient and alpha are all present before the call, so the checks below cannot pass
  // merely because something was never set.
  style->color = std::make_unique<SwfRgba>(1, 2, 3, 4);
  style->setBitmapFill(FillStyle::repeatingBitmapFill, FillStyle::noBitmap, translation(0, 0));
  EXPECT_EQ(style->color, nullptr);
  EXPECT_EQ(style->gradient, nullptr);
  EXPECT_FALSE(style->withAlpha);
  EXPECT_EQ(writtenHex(*style), "40 ff ff 00");
}

TEST(Gradient, CopyFromReplacesTheRecords) {
  Gradient source(true);
  source.addRecord(stop(0, {1, 2, 3, 4}, true));
  source.addRecord(stop(255, {5, 6, 7, 8}, true));
  // The target starts with another alpha setting and a stop of its own; both must be gone after
  // the copy, not merged with the source.
  Gradient target(false);
  target.addRecord(stop(9, {9, 9, 9, 9}, false));
  target.copyFrom(source);
  source.records[0]->color->red = 0xEE;
  EXPECT_TRUE(target.withAlpha);
  EXPECT_EQ(writtenHex(target), "02 00 01 02 03 04 ff 05 06 07 08");
}

// The count byte and the stops written always agree: more stops than it counts refuse the
// buffer rather than being cut.
TEST(Gradient, RefusesMoreStopsThanItsCountByteSays) {
  Gradient gradient(false);
  // 256 is the first number that does not fit in the count byte.
  for (int i = 0; i < 256; ++i) gradient.addRecord(stop(static_cast<uint8_t>(i), {}, false));
  SwfOutputBuffer buffer;
  gradient.write(buffer);
  EXPECT_EQ(buffer.refusal(), &kCount8Field);
  gradient.records.pop_back();
  // The reset clears the earlier refusal as well as the bytes; the same buffer then accepts 255
  // stops of four bytes each, a ratio and an RGB colour.
  buffer.reset();
  gradient.write(buffer);
  EXPECT_EQ(buffer.refusal(), nullptr);
  EXPECT_EQ(buffer.bytes().size(), 1u + 255u * 4u);
  EXPECT_EQ(buffer.bytes()[0], 255);
}

TEST(LineStyle, WritesAndReadsWidthAndColour) {
  const struct {
    bool withAlpha;
    std::string bytes;
  } cases[] = {{false, "14 00 01 02 03"}, {true, "14 00 01 02 03 04"}};
  for (const auto& c : cases) {
    // The style holds alpha 4 in both cases, but the byte appears only when withAlpha is set.
    // Width 20 is stored low byte first as 14 00.
    LineStyle style(20, {1, 2, 3, 4}, c.withAlpha);
    EXPECT_EQ(writtenHex(style), c.bytes);
    SwfReader reader;
    loadReader(reader, bytesFromHex(c.bytes));
    LineStyle read(c.withAlpha);
    read.read(reader);
    EXPECT_EQ(read.width, 20);
    EXPECT_EQ(writtenHex(read), c.bytes);

    LineStyle copy(c.withAlpha);
    copy.copyFrom(style);
    style.color->red = 0xEE;
    EXPECT_EQ(writtenHex(copy), c.bytes);
  }
}

// Up to 254 the count is one byte. From 255 on, ff is followed by the count in 16 bits, low byte
// first: 300 is 0x012C, hence ff 2c 01. So 255 itself needs three bytes, as a lone ff would be
// taken for the escape.
TEST(StyleArrays, CountsFrom255TakeTheEscapeForm) {
  const struct {
    int count;
    std::string countBytes;
  } cases[] = {{0, "00"}, {1, "01"}, {254, "fe"}, {255, "ff ff 00"}, {300, "ff 2c 01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    FillStyleArray fills(false);
    LineStyleArray lines(false);
    std::string fillBytes = c.countBytes;
    std::string lineBytes = c.countBytes;
    for (int i = 0; i < c.count; ++i) {
      // Red has eight bits and wraps after 255, while the line width keeps 16. In the run of 300
      // the last fill has red 43 and the last line has width 299, which is why only the fill check
      // below casts.
      fills.addFillStyle(solid({static_cast<uint8_t>(i), 0, 0, 0}, false));
      lines.addLineStyle(std::make_unique<LineStyle>(static_cast<uint16_t>(i), SwfRgba{9, 8, 7, 0}, false));
      fillBytes += " 00 " + hex({static_cast<uint8_t>(i)}) + " 00 00";
      lineBytes += " " + hex({static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)}) + " 09 08 07";
    }
    EXPECT_EQ(fills.count(), c.count);
    EXPECT_EQ(writtenHex(fills), fillBytes);
    EXPECT_EQ(writtenHex(lines), lineBytes);

    const auto readFills = readFromHex<FillStyleArray>(fillBytes);
    const auto readLines = readFromHex<LineStyleArray>(lineBytes);
    ASSERT_EQ(readFills.styles.size(), static_cast<size_t>(c.count));
    ASSERT_EQ(readLines.styles.size(), static_cast<size_t>(c.count));
    // back() on an empty vector is undefined, so the run with count 0 skips these checks.
    if (c.count > 0) {
      EXPECT_EQ(readFills.styles.back()->color->red, static_cast<uint8_t>(c.count - 1));
      EXPECT_EQ(readLines.styles.back()->width, c.count - 1);
    }
  }
}

TEST(StyleArrays, ReadingTrustsNoCountBeyondTheBytes) {
  // 65535 styles declared, three bytes of them present.
  const auto fills = readFromHex<FillStyleArray>("ff ff ff 13 13 13");
  EXPECT_EQ(fills.styles.size(), 3u);
  // The first line style takes five bytes; the two left over cannot hold another, so no partial
  // style is added.
  const auto lines = readFromHex<LineStyleArray>("ff ff ff 14 00 01 02 03 14 00");
  EXPECT_EQ(lines.styles.size(), 1u);
  // Gradients that claim 255 stops in a few bytes.
  const auto gradients = readFromHex<FillStyleArray>("02 10 00 ff 00 01 02 03 10 00 ff");
  ASSERT_EQ(gradients.styles.size(), 2u);
  EXPECT_EQ(gradients.styles[0]->gradient->records.size(), 1u);
  EXPECT_EQ(gradients.styles[1]->gradient->records.size(), 0u);
}

TEST(StyleArrays, CopyFromCopiesEveryStyle) {
  FillStyleArray source(true);
  source.addFillStyle(solid({1, 2, 3, 4}, true));
  auto bitmap = std::make_unique<FillStyle>(true);
  bitmap->setBitmapFill(FillStyle::repeatingBitmapFill, 5, translation(0, 0));
  source.addFillStyle(std::move(bitmap));
  FillStyleArray target(false);
  target.addFillStyle(solid({9, 9, 9, 9}, false));
  target.copyFrom(source);
  // Emptying the source before the checks shows that the target owns its styles.
  source.clear();
  EXPECT_EQ(target.count(), 2);
  EXPECT_EQ(writtenHex(target), "02 00 01 02 03 04 40 05 00 00");

  target.shiftBitmapIds(10);
  EXPECT_EQ(target.styles[1]->bitmapId, 15);
  // noBitmap is a marker, not an id, so shifting must leave it as it is; 15 above shows that
  // ordinary ids do move.
  target.styles[1]->bitmapId = FillStyle::noBitmap;
  target.shiftBitmapIds(10);
  EXPECT_EQ(target.styles[1]->bitmapId, FillStyle::noBitmap);
}
