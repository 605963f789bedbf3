/*
 * Pins the bytes of the Contents stream that FlaContents writes for a document in the V5 and V7
 * formats. Each stream test resets the global FLA counters, builds a small document, writes it
 * through contentsOf and compares the start or end of the stream, or searches it for a known run
 * of bytes. The reset has to come before the document is built, because numbered names such as
 * Symbol 2 would otherwise depend on the tests run earlier. The last test needs no document and
 * checks the swatch colours and their conversion to hue, luminance and saturation.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlaTestBytes.h"
#include "fla/CMediaBits.h"
#include "fla/FlaArchive.h"
#include "fla/FlaContents.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaPublishProperties.h"
#include "fla/FlaSymbol.h"
#include "support/TestSupport.h"

using namespace quillora;
using quillora::test::concat;
using quillora::test::countBytes;
using quillora::test::findBytes;
using quillora::test::flaBytes;
using quillora::test::hex;
using quillora::test::wideBytes;

namespace {

// The document's format selects the writer. The save time is fixed before writing, so that the
// output does not depend on the clock.
std::vector<uint8_t> contentsOf(const FlaDocument& document) {
  FlaArchive archive;
  archive.setSaveTime(0x01020304);
  const uint32_t count = FlaContents::create(document.format())->write(document, archive);
  EXPECT_EQ(count, archive.size());
  return archive.bytes();
}

}  // namespace

TEST(FlaContents, OlderFormatWithoutSymbolsOrMedia) {
  resetFlaCounters();
  FlaDocumentV5 document;
  document.addPage();  // still one fixed page entry
  // Pixels are stored as twips, 20 to a pixel: 550 x 20 = 11000 = 0x2AF8, written F8 2A, and 400 x
  // 20 = 8000 = 0x1F40, written 40 1F.
  document.setSize(550, 400, FlaDocument::kPixels);
  document.setFrameRate(24);
  document.setBackgroundColor(0xFF336699);
  const std::vector<uint8_t> bytes = contentsOf(document);
  const std::vector<uint8_t> expected = flaBytes(
      "20 01 9x00 FF FF 01 00 0D 00 \"CDocumentPage\" 0C 06 \"Page 1\" 07 \"Scene 1\" 6x00 01 3x00 05 3x00 "
      "01 "
      "11x00 01 3x00 36 CE 62 3D 4C 14x00 36 CE 62 3D 00 00 01 4x00 01 10x00 00 00 02 00 01 00 02 00 "
      // No symbols, no media.
      "00 00 01 00 00 00 01 00 "
      // Document properties: 550 x 400 pixels in twips, frame rate 24.
      "05 00 00 00 00 00 00 F8 2A 00 00 00 00 00 00 40 1F 00 00 00 00 68 01 03 00 00 15 01 68 01 00 00 68 01 "
      "00 00 68 01 00 00 68 01 00 00 01 01 4x00 01 5x00 99 66 33 FF");
  // Taken from the document instead of being spelled out, then spliced in low byte first between
  // the two fixed parts.
  const uint32_t second = document.secondColor();
  const std::vector<uint8_t> rest = flaBytes(
      "00 00 18 00 00 00 03 B4 5x00 "
      "FF FF FF FF 00 00 01 5x00 FC 00 FF FF 00 00 09 00 \"CColorDef\" "
      // Swatch 1: black, H S L 0.
      "03 00 00 00 FF 00 00 00 00 00 00 00 00 "
      // Swatch 2 after the short tag C = 0 + 3.
      "03 80 03 00 00 00 FF 00 00 00 00 00 00 00 00");
  const std::vector<uint8_t> all =
      concat({expected,
              {uint8_t(second), uint8_t(second >> 8), uint8_t(second >> 16), uint8_t(second >> 24)},
              rest});
  // Fatal, because the comparison below slices that many bytes from the front.
  ASSERT_GE(bytes.size(), all.size());
  EXPECT_EQ(hex({bytes.begin(), bytes.begin() + all.size()}), hex(all));
  const std::vector<uint8_t> trailer = flaBytes(
      "00 03 3x00 01 19x00 01 3x00 01 7x00 01 7x00 01 9x00 01 00 00 FF 00 FF 01 00 01 10x00 01 01 "
      "3x00 01 5x00 68 01");
  // Compared from the end, so the long run of swatches in between need not be spelled out. That
  // run has 252 + 7 = 259 entries. The first one spells the class name, which leaves 258 short
  // tags.
  EXPECT_EQ(hex({bytes.end() - trailer.size(), bytes.end()}), hex(trailer));
  // 252 solid swatches, the 00 07 00 break, 7 gradients: 258 short tags.
  EXPECT_EQ(countBytes(bytes, flaBytes("03 80 03")), 258u);
}

TEST(FlaContents, SymbolAndBitmapListsShiftTheSwatchIndex) {
  for (FlaFormat format : {FlaFormat::V5, FlaFormat::V7}) {
    // Both formats expect Symbol 2 and Media 1, so the numbering has to start over in each round.
    resetFlaCounters();
    FlaDocument document(format);
    document.addSymbol()->setName("one");
    document.addSymbol()->setName("two");
    document.addBitmap();
    const std::vector<uint8_t> bytes = contentsOf(document);
    // The class name is spelled once. It and the bitmap both take an index, which is why one
    // bitmap moves the swatch index by two.
    EXPECT_EQ(countBytes(bytes, flaBytes("FF FF 01 00 0A 00 \"CMediaBits\"")), 1u);
    // C = 2 + 3 + (1 + 1) = 7.
    EXPECT_EQ(countBytes(bytes, flaBytes("07 80 03")), 258u);
    // V7 stores these names as two-byte characters, most of them behind an FF FE FF marker, while
    // V5 stores a count byte and single bytes.
    const bool v7 = format == FlaFormat::V7;
    // Two symbol entries separated by 01 80, then 00 00 and the count 3.
    const std::vector<uint8_t> second =
        v7 ? concat({flaBytes("01 80 16 08"), wideBytes("Symbol 2"), flaBytes("FF FE FF 03"),
                     wideBytes("two"), flaBytes("02 00 00 00 02")})
           : flaBytes("01 80 0C 08 \"Symbol 2\" 03 \"two\" 02 00 00 00 02 00 01");
    EXPECT_NE(findBytes(bytes, second), std::string::npos);
    // The bitmap entry: resource-less item whose file does not exist, data size 0.
    const std::vector<uint8_t> media =
        v7 ? concat({flaBytes("06 07"), wideBytes("Media 1"), flaBytes("FF FE FF 05"), wideBytes("1.bmp"),
                     flaBytes("01 00 FF FE FF 07"), wideBytes(".:1.bmp"), flaBytes("00 00 00 00 06")})
           : flaBytes("05 07 \"Media 1\" 05 \"1.bmp\" 01 00 07 \".:1.bmp\" 00 00 00 00 05");
    EXPECT_NE(findBytes(bytes, media), std::string::npos);
    // The closing count is one more than the number of entries: 2 for one bitmap, as it is 3 for
    // two symbols and 1 for an empty list.
    EXPECT_NE(findBytes(bytes, flaBytes("03 02 32 01 00 00 00 00 00 00 02 00")), std::string::npos)
        << "kind, quality, flag, data size, then the list end and the count";
  }
}

TEST(FlaContents, NewerFormatWritesThePublishPropertiesInTableOrder) {
  resetFlaCounters();
  FlaDocumentV7 document;
  const std::vector<uint8_t> bytes = contentsOf(document);
  size_t at = findBytes(bytes, flaBytes("00 00 03 B4 5x00 01 3x00 94 00"));
  ASSERT_NE(at, std::string::npos);
  // Skips the 15 bytes of the pattern just found. Its last two, 94 00, are the number of
  // properties, 148, so the first key starts here.
  at += 15;
  const auto& properties = flaPublishProperties();
  ASSERT_EQ(properties.size(), 148u);
  // The loop below takes its expected bytes from this same table, so a reordered table would still
  // pass there. These three fixed entries catch a shift in the order.
  EXPECT_EQ(properties.front().key, "PublishGifProperties::PaletteName");
  EXPECT_EQ(properties[138].value, "7,0,0,0;6,0,0,0;5,0,0,0;4,0,0,0;3,0,0,0;2,0,0,0;1,0,0,0;");
  EXPECT_EQ(properties.back().key, "PublishFormatProperties::defaultNames");
  // A key or value is FF FE FF, a one-byte character count and two bytes per character. The 56
  // characters of entry 138's value therefore take 4 + 112 = 116 bytes.
  for (const FlaPublishProperty& property : properties) {
    const std::vector<uint8_t> expected = concat({flaBytes("FF FE FF"),
                                                  {static_cast<uint8_t>(property.key.size())},
                                                  wideBytes(std::string(property.key)),
                                                  flaBytes("FF FE FF"),
                                                  {static_cast<uint8_t>(property.value.size())},
                                                  wideBytes(std::string(property.value))});
    // Fatal, because after one mismatch the offset would be wrong for the properties that follow.
    ASSERT_EQ(hex({bytes.begin() + at, bytes.begin() + at + expected.size()}), hex(expected)) << property.key;
    at += expected.size();
  }
  // Two empty wide texts follow the properties, and FC 00 is the count of 252 solid swatches ahead
  // of the first, fully spelled CColorDef tag.
  EXPECT_EQ(
      hex({bytes.begin() + at, bytes.begin() + at + 36}),
      hex(flaBytes("FF FF FF FF FF FE FF 00 FF FE FF 00 01 5x00 FC 00 FF FF 00 00 09 00 \"CColorDef\" 03")));
  // The sound settings close the stream.
  EXPECT_NE(findBytes(bytes, concat({flaBytes("FF FE FF 22"), wideBytes("PublishQTProperties::QTSndSettings"),
                                     flaBytes("FF FF 01 00 10 00 \"CQTAudioSettings\"")})),
            std::string::npos);
  EXPECT_EQ(hex({bytes.end() - 12, bytes.end()}), hex(flaBytes("FF FE FF 9x00")));
}

TEST(FlaContents, NewerPageEntry) {
  resetFlaCounters();
  FlaDocumentV7 document;
  // One call is enough for two entries, Page 1 and Page 2. Unlike V5, this format writes an entry
  // for the added page.
  document.addPage();
  const std::vector<uint8_t> bytes = contentsOf(document);
  const std::vector<uint8_t> head =
      concat({flaBytes("38 01 17x00 FF FF 01 00 0D 00 \"CDocumentPage\" 16 06"), wideBytes("Page 1"),
              flaBytes("FF FE FF 07"), wideBytes("Scene 1"),
              flaBytes("5x00 FF FE FF 00 01 3x00 06 3x00 01 11x00 01 3x00 1E C6 32 44 AF")});
  EXPECT_EQ(hex({bytes.begin(), bytes.begin() + head.size()}), hex(head));
  // Two entries, then 00 00 and the page count + 1 twice.
  EXPECT_NE(findBytes(bytes, concat({flaBytes("01 80 16 06"), wideBytes("Page 2")})), std::string::npos);
  // After the page counts, 00 00 01 00 appears twice, for the empty symbol list and the empty
  // media list.
  EXPECT_NE(
      findBytes(bytes, flaBytes("5x00 FF FE FF 00 00 00 03 00 01 00 03 00 00 00 01 00 00 00 01 00 05 00")),
      std::string::npos);
}

TEST(FlaContents, SwatchColoursAndHls) {
  // The index is row x 21 + column. Hue and luminance are on a scale of 240: for 0x003300 the
  // luminance is (51 + 0) x 240 / 510 = 24, and green's hue is a third of the circle, 80. Full
  // saturation is expected as 239.
  struct Case {
    int index;  // 0-based
    uint32_t rgb;
    uint16_t hue, saturation, luminance;
  };
  const Case cases[] = {
      {1, 0x000000, 0, 0, 0},      // row 0, column 1
      {21, 0x333333, 0, 0, 48},    // row 1, column 0
      {3, 0x003300, 80, 239, 24},  // row 0, column 3
      {6 * 21 + 0, 0xFF0000, 0, 239, 120},
      {20, 0x000000, 0, 0, 0},
      {11 * 21 + 19, 0xFFFFFF, 0, 0, 240},  // k = 2, g = 5, row 11: 0x33 x (2 + 3), 0xFF, 0x33 x 5
  };
  for (const Case& c : cases) {
    const uint32_t rgb = FlaContents::solidSwatchRgb(c.index);
    EXPECT_EQ(rgb, c.rgb) << c.index;
    // The shifted values are not masked, so this relies on the parameters keeping just the low
    // byte: 0x333333 >> 8 is still 0x3333.
    const FlaContents::Hls hls = FlaContents::toHls(rgb >> 16, rgb >> 8, rgb);
    EXPECT_EQ(hls.hue, c.hue) << c.index;
    EXPECT_EQ(hls.saturation, c.saturation) << c.index;
    EXPECT_EQ(hls.luminance, c.luminance) << c.index;
  }
  // A colour with blue the largest and a hue that wraps.
  const FlaContents::Hls violet = FlaContents::toHls(0x99, 0x00, 0xFF);
  // With blue the largest, the hue starts at 160, and red adds 0x99 / 0xFF = 0.6 of a 40-wide
  // sixth: 160 + 24 = 184.
  EXPECT_EQ(violet.hue, 184);
}
