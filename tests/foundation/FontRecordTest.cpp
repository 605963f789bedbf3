/*
 * Checks the fixed 28-byte form of a font description, in both directions, and its exchange with
 * LogFont. A table pairs field values with the exact bytes, and a second test moves a description
 * through a record into another LogFont.
 */
#include <gtest/gtest.h>

#include "foundation/ui/FontRecord.h"
#include "foundation/ui/LogFont.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {

// The bytes are five 32-bit numbers, low byte first, followed by eight single bytes: 5 * 4 + 8 =
// 28. A weight of 400 is 0x190 and so reads "90 01 00 00".
struct RecordCase {
  const char* name;
  FontRecord record;
  const char* bytes;
};

// Every field at a distinct offset with a distinct value, so a swapped or shifted field
// shows; negative values pin the two's-complement little-endian form.
const RecordCase kRecordCases[] = {
    {"zero", {}, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {"arial 12 regular",
     {-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0},
     "f4 ff ff ff 00 00 00 00 00 00 00 00 00 00 00 00 90 01 00 00 00 00 00 00 00 00 00 00"},
    {"every field",
     {-32, 7, 900, -900, 700, 1, 2, 3, 4, 5, 6, 7, 0x22},
     "e0 ff ff ff 07 00 00 00 84 03 00 00 7c fc ff ff bc 02 00 00 01 02 03 04 05 06 07 22"},
    {"extremes",
     {INT32_MIN, INT32_MAX, -1, 0x01020304, 1000, 255, 255, 255, 255, 255, 255, 255, 255},
     "00 00 00 80 ff ff ff 7f ff ff ff ff 04 03 02 01 e8 03 00 00 ff ff ff ff ff ff ff ff"},
};

}  // namespace

TEST(FontRecord, WritesAndReadsAllTwentyEightBytes) {
  for (const auto& c : kRecordCases) {
    SCOPED_TRACE(c.name);
    const FontRecord::Bytes written = c.record.toBytes();
    EXPECT_EQ(test::hex({written.begin(), written.end()}), c.bytes);

    const std::vector<uint8_t> expected = test::bytesFromHex(c.bytes);
    // Must stop the test on a mismatch, since the copy below writes into an array of fixed size.
    ASSERT_EQ(expected.size(), FontRecord::kSize);
    FontRecord::Bytes image{};
    std::copy(expected.begin(), expected.end(), image.begin());
    EXPECT_EQ(FontRecord::fromBytes(image), c.record);
  }
}

TEST(FontRecord, CarriesTheDescriptionWithoutItsFaceName) {
  LogFont d;
  d.height = -20;
  d.width = 3;
  d.escapement = 450;
  d.orientation = 450;
  d.weight = 700;
  d.italic = 1;
  d.underline = 1;
  d.strikeOut = 1;
  d.charSet = 2;
  d.outPrecision = 3;
  d.clipPrecision = 4;
  d.quality = 5;
  d.pitchAndFamily = 6;
  d.faceName = {'T', 'a', 'h', 'o', 'm', 'a'};

  LogFont other;
  other.faceName = {'A', 'r', 'i', 'a', 'l'};
  FontRecord::fromLogFont(d).applyTo(other);
  LogFont expected = d;
  // A record has no field for the name, so "Tahoma" cannot travel with it. The target's name is
  // used here, and the comparison is about the remaining fields.
  expected.faceName = other.faceName;
  EXPECT_EQ(other, expected);
}
