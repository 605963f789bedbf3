/*
 * Pins the exact bytes that the FLA archive and the elements, shapes and scripts written through
 * it produce. Most tests run a table of cases, each into a fresh archive, and compare the result
 * as hex text so that a failure shows the differing bytes. Expected bytes are spelled in a small
 * notation of hex pairs, quoted text and repeats such as 4x00. Class tags also depend on a
 * FlaClassTagState that the caller carries from one call to the next, which decides between the
 * long and the short form.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "FlaTestBytes.h"
#include "fla/FlaArchive.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaCounters.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaGradient.h"
#include "fla/FlaGradientEntry.h"
#include "fla/FlaLineStyle.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"
#include "fla/FlaShape.h"
#include "fla/FlaShapeEdge.h"
#include "support/TestSupport.h"

using namespace quillora;
using quillora::test::flaBytes;
using quillora::test::hex;

namespace {

// Runs one writer on an empty archive, so the archive's size is exactly what that writer appended.
// The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
std::vector<uint8_t> written(const std::function<uint32_t(FlaArchive&)>& write) {
  FlaArchive archive;
  const uint32_t count = write(archive);
  EXPECT_EQ(count, archive.size()) << "the returned count is the bytes appended";
  return archive.bytes();
}

}  // namespace

// The long form is FF FF, two bytes, the name's 16-bit length and the name. The short form is the
// index's low byte followed by 80: index 7 gives 07 80, and 0x107 gives the same. The bytes after
// that depend on class and format, and for a V5 layer also on the form: 01 00 after the name, 10
// 00 after the short tag.
TEST(FlaArchive, ClassTagsSpellTheNameOnceThenReferToIt) {
  struct Case {
    FlaClass kind;
    FlaFormat format;
    int32_t index;
    std::string first;
    std::string second;
  };
  const Case cases[] = {
      {FlaClass::Sprite, FlaFormat::V5, 7, "FF FF 01 00 0A 00 \"CPicSprite\" 01 00", "07 80 01 00"},
      {FlaClass::Sprite, FlaFormat::V7, 7, "FF FF 01 00 0A 00 \"CPicSprite\" 02", "07 80 02"},
      {FlaClass::Text, FlaFormat::V5, 10, "FF FF 01 00 08 00 \"CPicText\" 01 00", "0A 80 01 00"},
      {FlaClass::Text, FlaFormat::V7, 10, "FF FF 01 00 08 00 \"CPicText\" 01", "0A 80 01"},
      {FlaClass::Layer, FlaFormat::V5, 3, "FF FF 01 00 09 00 \"CPicLayer\" 01 00", "03 80 10 00"},
      {FlaClass::Layer, FlaFormat::V7, 3, "FF FF 01 00 09 00 \"CPicLayer\" 02 00", "03 80 02 00"},
      {FlaClass::Frame, FlaFormat::V7, 5, "FF FF 01 00 09 00 \"CPicFrame\" 01 00", "05 80 01 00"},
      {FlaClass::Button, FlaFormat::V7, 9, "FF FF 01 00 0A 00 \"CPicButton\" 02", "09 80 02"},
      {FlaClass::Bitmap, FlaFormat::V5, 8, "FF FF 01 00 0A 00 \"CPicBitmap\" 01 00", "08 80 01 00"},
      // Only the low byte of a large index survives.
      {FlaClass::Bitmap, FlaFormat::V5, 0x107, "FF FF 01 00 0A 00 \"CPicBitmap\" 01 00", "07 80 01 00"},
  };
  for (const Case& c : cases) {
    // One state per case: the first call records the class in it, which makes the second call
    // write the short form. Sharing it between cases would turn later first tags into short ones.
    FlaClassTagState state;
    FlaArchive archive;
    archive.writeClassTag(c.kind, c.format, c.index, state);
    // A copy, because the next write grows the archive. Its length then marks where the second tag
    // begins.
    const std::vector<uint8_t> first = archive.bytes();
    archive.writeClassTag(c.kind, c.format, c.index, state);
    const std::vector<uint8_t> second(archive.bytes().begin() + first.size(), archive.bytes().end());
    EXPECT_EQ(hex(first), hex(flaBytes(c.first))) << c.first;
    EXPECT_EQ(hex(second), hex(flaBytes(c.second))) << c.second;
  }
}

TEST(FlaArchive, PageTagIsAlwaysSpelledOut) {
  for (FlaFormat format : {FlaFormat::V5, FlaFormat::V7}) {
    // The same state goes to both calls, yet the second tag repeats the name, unlike the other
    // classes.
    FlaClassTagState state;
    FlaArchive archive;
    archive.writeClassTag(FlaClass::Page, format, 0, state);
    archive.writeClassTag(FlaClass::Page, format, 0, state);
    const std::string one = format == FlaFormat::V7 ? "01 FF FF 01 00 08 00 \"CPicPage\" 02 00"
                                                    : "01 FF FF 01 00 08 00 \"CPicPage\" 01 00";
    EXPECT_EQ(hex(archive.bytes()), hex(test::concat({flaBytes(one), flaBytes(one)})));
  }
}

// Counts are in characters, not bytes: "ab" as wide text has count 02 and four bytes. The long
// wide form puts FF before a 16-bit count.
TEST(FlaArchive, Texts) {
  struct Case {
    std::function<void(FlaArchive&)> write;
    std::vector<uint8_t> expected;
  };
  const std::string long300(300, 'a');
  const Case cases[] = {
      {[](FlaArchive& a) { a.writeCountedText("Layer 1"); }, flaBytes("07 \"Layer 1\"")},
      // The count byte cannot say more than 255: the text is cut there.
      {[&](FlaArchive& a) { a.writeCountedText(long300); },
       test::concat({flaBytes("FF"), std::vector<uint8_t>(255, 'a')})},
      {[](FlaArchive& a) { a.writeWideShort("ab"); }, flaBytes("02 61 00 62 00")},
      {[](FlaArchive& a) { a.writeWideLong("ab"); }, flaBytes("FF 02 00 61 00 62 00")},
      // Windows-1252 bytes become their Unicode characters; undefined ones keep their value.
      {[](FlaArchive& a) { a.writeWideShort("\x80\xE9\x81"); }, flaBytes("03 AC 20 E9 00 81 00")},
      {[](FlaArchive& a) { a.writeWideMarker(); }, flaBytes("FF FE FF")},
      {[](FlaArchive& a) { a.writeHexRun("3x00 01 2xFF 7F"); }, flaBytes("00 00 00 01 FF FF 7F")},
  };
  for (const Case& c : cases) {
    FlaArchive archive;
    c.write(archive);
    EXPECT_EQ(hex(archive.bytes()), hex(c.expected));
  }
}

TEST(FlaArchive, Elements) {
  // A different value in each field, so that swapped fields show up. The expected order is scaleX,
  // rotateSkew0, rotateSkew1, scaleY, translateX, translateY, as little-endian 32-bit numbers: -20
  // becomes EC FF FF FF.
  FlaMatrix matrix;
  matrix.scaleX = 0x8000;
  matrix.rotateSkew0 = 1;
  matrix.rotateSkew1 = -1;
  matrix.scaleY = 0x20000;
  matrix.translateX = 200;
  matrix.translateY = -20;
  // Alpha comes first, and each channel is a 16-bit multiplier followed by its offset: 80 00 00 00
  // for alpha, then 00 01 01 FF for red with 256 and -255.
  FlaColorTransform transform;
  transform.alphaMultiplier = 128;
  transform.redOffset = -255;
  FlaFillStyle plainGradient(FlaFillStyle::kRadialGradient);
  FlaFillStyle bitmapFill(FlaFillStyle::kBitmap);
  bitmapFill.setBitmapId(3);
  FlaFillStyle linear(FlaFillStyle::kLinearGradient);
  auto gradient = std::make_unique<FlaGradient>();
  // The constructor takes the colour first, but the position byte is written before it: 00 and
  // then FF 00 00 FF. The final FF is the opaque alpha, which these colours do not carry.
  gradient->addEntry(std::make_unique<FlaGradientEntry>(0x0000FF, 0));
  gradient->addEntry(std::make_unique<FlaGradientEntry>(0xFF0000, 255));
  linear.setGradient(std::move(gradient));
  FlaFillStyle solid(FlaFillStyle::kSolid);
  // Colours are written low byte first, so 0x80112233 becomes 33 22 11 80.
  solid.setColor(0x80112233);
  FlaLineStyle line;
  line.setColor(0xFF000000);
  line.setWidth(20);
  FlaShapeEdge styledMove;
  styledMove.moveTo(-2, 3);
  styledMove.setLineStyle(1);
  // The 2 lands in the second of the two fill bytes, giving 01 00 02 for the line and both fills.
  // The move follows as signed 16-bit numbers, FE FF for -2 and 03 00 for 3.
  styledMove.setFillStyle(2, 1);
  FlaShapeEdge curve;
  curve.setControl(10, -10);
  curve.lineTo(20, 0);

  // The 24 bytes of an identity matrix: scales of 0x10000 around two zero skews, then a zero
  // translation.
  const std::string identity = "00 00 01 00 4x00 4x00 00 00 01 00 4x00 4x00";
  struct Case {
    std::function<uint32_t(FlaArchive&)> write;
    std::string expected;
  };
  const Case cases[] = {
      {[&](FlaArchive& a) { return matrix.write(a); },
       "00 80 00 00 01 00 00 00 FF FF FF FF 00 00 02 00 C8 00 00 00 EC FF FF FF"},
      {[&](FlaArchive& a) { return transform.write(a); }, "80 00 00 00 00 01 01 FF 00 01 00 00 00 01 00 00"},
      {[&](FlaArchive& a) { return solid.write(a); }, "33 22 11 80 00 00"},
      // Missing matrix and gradient: identity and an empty gradient.
      {[&](FlaArchive& a) { return plainGradient.write(a); }, "00 00 00 FF 12 00 " + identity + " 00"},
      {[&](FlaArchive& a) { return bitmapFill.write(a); }, "00 00 00 FF 40 00 " + identity + " 03 00"},
      {[&](FlaArchive& a) { return linear.write(a); },
       "00 00 00 FF 10 00 " + identity + " 02 00 FF 00 00 FF FF 00 00 FF FF"},
      {[&](FlaArchive& a) { return line.write(a); }, "00 00 00 FF 14 00 00 00 00 00"},
      {[&](FlaArchive& a) { return styledMove.write(a); }, "C3 01 00 02 FE FF 03 00"},
      {[&](FlaArchive& a) { return curve.write(a); }, "3C 0A 00 F6 FF 14 00 00 00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(written(c.write)), hex(flaBytes(c.expected))) << c.expected;
  }
}

TEST(FlaArchive, ShapeWritesCountsStylesAndEdgesOrItsPreparedBytes) {
  // Eight zero bytes are the 32-bit edge count and the 16-bit fill and line counts, with no styles
  // or edges between or after them.
  FlaShape empty;
  EXPECT_EQ(hex(written([&](FlaArchive& a) { return empty.write(a); })),
            hex(flaBytes("00 00 00 00 00 00 00 00")));

  FlaShape rectangle;
  rectangle.addColorRectangle(0, 0, 100, 50, 0x0000FF);
  const std::vector<uint8_t> bytes = written([&](FlaArchive& a) { return rectangle.write(a); });
  // Four edges, one fill, one line: the counts lead, then 6 + 10 bytes of styles.
  EXPECT_EQ(hex({bytes.begin(), bytes.begin() + 6}), hex(flaBytes("04 00 00 00 01 00")));
  // The fill's colour was given without alpha and comes out opaque.
  EXPECT_EQ(hex({bytes.begin() + 6, bytes.begin() + 12}), hex(flaBytes("FF 00 00 FF 00 00")));
  // The line count sits at offset 12, behind the fill's six bytes, not beside the fill count.
  EXPECT_EQ(hex({bytes.begin() + 12, bytes.begin() + 14}), hex(flaBytes("01 00")));
}

// The counted form ends each line with 0D 0A and counts those bytes: 2 x (7 + 2) = 18 = 0x12. The
// wide form joins the lines without breaks, so the same script counts 14 = 0E. Where 300 does not
// fit in one byte, FF and a 16-bit count take its place: 2C 01.
TEST(FlaScript, CountedAndWideScripts) {
  struct Case {
    FlaFormat format;
    std::vector<std::string> lines;
    bool forButton;
    std::vector<uint8_t> expected;
  };
  const std::vector<std::string> stopPlay = {"stop();", "play();"};
  // 102 + 198 = 300 bytes with the line breaks.
  const std::vector<std::string> long300 = {std::string(100, 'a'), std::string(196, 'b')};
  const std::string wideLong(300, 'c');
  const Case cases[] = {
      {FlaFormat::V5, stopPlay, false, flaBytes("01 00 00 00 12 \"stop();\" 0D 0A \"play();\" 0D 0A")},
      {FlaFormat::V7, stopPlay, false, test::concat({flaBytes("0E"), test::wideBytes("stop();play();")})},
      {FlaFormat::V7, stopPlay, true, flaBytes("01 00 00 00 12 \"stop();\" 0D 0A \"play();\" 0D 0A")},
      {FlaFormat::V5, {}, false, flaBytes("01 00 00 00 00")},
      {FlaFormat::V5, long300, false,
       test::concat({flaBytes("01 00 00 00 FF 2C 01"), std::vector<uint8_t>(100, 'a'), flaBytes("0D 0A"),
                     std::vector<uint8_t>(196, 'b'), flaBytes("0D 0A")})},
      {FlaFormat::V7, {wideLong}, false, test::concat({flaBytes("FF 2C 01"), test::wideBytes(wideLong)})},
  };
  for (const Case& c : cases) {
    FlaScript script(c.format);
    for (const std::string& line : c.lines) script.appendLine(line);
    FlaArchive archive;
    // A button's script takes the counted form even in V7, which is why the same lines appear
    // twice for that format.
    const uint32_t count = c.forButton ? script.writeForButton(archive, 0) : script.write(archive);
    EXPECT_EQ(count, archive.size());
    EXPECT_EQ(hex(archive.bytes()), hex(c.expected));
  }
}

TEST(FlaScript, CountNeverWrapsPastSixteenBits) {
  FlaScript script(FlaFormat::V5);
  // Three lines of 30000 bytes: the third would take the total past 65535.
  for (int i = 0; i < 3; ++i) script.appendLine(std::string(30000, 'x'));
  FlaArchive archive;
  // Called directly, this writes no 01 00 00 00 in front, so the FF marker is byte 0 and the
  // 16-bit count is bytes 1 and 2.
  script.writeCountedText(archive);
  const auto& bytes = archive.bytes();
  ASSERT_GE(bytes.size(), 3u);
  const uint32_t total = bytes[1] | bytes[2] << 8;
  // A line takes 30000 + 2 bytes, so two make 60004. A third would make 90006, which wraps to
  // 24470 in 16 bits. It is dropped whole instead of being cut.
  EXPECT_EQ(total, 60004u);
  EXPECT_EQ(bytes.size(), 3u + total);
}
