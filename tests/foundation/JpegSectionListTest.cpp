/*
 * Checks how a JPEG file is split into marker sections, filtered and rebuilt, and how a complete
 * stream is found among other bytes. Most inputs are hex strings put together by join, turned into
 * bytes by bytesFromHex and compared as text again through hex. A JpegSectionList is either filled
 * by parse, whose flags choose what is kept, and then inspected or thinned out, or driven in one
 * go by rebuildClean, which returns the new file, or nothing on failure. Real encoder output is
 * used where a decodable or systematically damaged file is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "foundation/image/JpegEncoder.h"
#include "foundation/image/JpegSectionList.h"
#include "foundation/image/JpegStream.h"
#include "support/TestSupport.h"

using namespace quillora;
using quillora::test::bytesFromHex;
using quillora::test::hex;

using quillora::test::bytesOf;

namespace {

// The header that a rebuild puts in. It is 18 bytes long, two for the marker and 16 counted by its
// length field, and the size checks further down add this 18.
const std::string kJfif = "ff e0 00 10 4a 46 49 46 00 01 01 01 01 2c 01 2c 00 00";
// Small sections in the order a real file has them (contents are placeholders; only the
// markers and lengths matter to the section list).
const std::string kDqt = "ff db 00 04 00 01";
const std::string kSof0 = "ff c0 00 0b 08 00 02 00 03 03 01 22 00";  // height 2, width 3, colour
// A section length counts its own two bytes but not the marker, so 3 leaves one byte of content.
const std::string kDht = "ff c4 00 03 10";
const std::string kSos = "ff da 00 03 01";
// Inside scan data ff 00 stands for a plain ff byte, not a marker. The closing ff d9 belongs to
// this block, as the scan is kept through to the end of the file.
const std::string kScan = "12 ff 00 34 ff d9";
const std::string kExif = "ff e1 00 08 45 78 69 66 00 00";
// Shares the marker e1 with the Exif block, so only the content tells the two apart.
const std::string kXmp = "ff e1 00 05 68 74 70";
const std::string kApp0 = "ff e0 00 04 aa bb";
const std::string kIcc = "ff e2 00 03 01";
// The two content bytes are the text "hi" that the parse test expects as the comment.
const std::string kCom = "ff fe 00 04 68 69";

// A space goes in before each part except while the text is still empty, giving the same spacing
// that hex is compared with.
std::string join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

}  // namespace

// One row per file layout: what the clean rebuild makes of it.
TEST(JpegSectionList, RebuildsWithoutApplicationDataAndWithAJfifHeader) {
  // An empty output means the rebuild must fail. For example, a length of 0x40 promises 64 bytes
  // where only 14 remain, and a length of 1 cannot even cover the length field. Two extra fill
  // bytes before a marker are passed over, seven are not.
  const struct {
    const char* name;
    std::string input;
    std::string output;
  } cases[] = {
      {"plain sections", join({"ff d8", kDqt, kSof0, kDht, kSos, kScan}),
       join({"ff d8", kJfif, kDqt, kSof0, kDht, kSos, kScan})},
      {"Exif dropped", join({"ff d8", kExif, kDqt, kSof0, kDht, kSos, kScan}),
       join({"ff d8", kJfif, kDqt, kSof0, kDht, kSos, kScan})},
      {"APP0, other APP1, APP2 and a comment dropped",
       join({"ff d8", kApp0, kXmp, kCom, kIcc, kDqt, kSof0, kDht, kSos, kScan}),
       join({"ff d8", kJfif, kDqt, kSof0, kDht, kSos, kScan})},
      {"fill bytes before a marker", join({"ff d8 ff ff", kDqt, kSof0, kDht, kSos, kScan}),
       join({"ff d8", kJfif, kDqt, kSof0, kDht, kSos, kScan})},
      {"restart interval kept", join({"ff d8", kDqt, "ff dd 00 04 00 10", kSof0, kSos, kScan}),
       join({"ff d8", kJfif, kDqt, "ff dd 00 04 00 10", kSof0, kSos, kScan})},
      // A second Exif block survives the single removal and, leading, replaces the JFIF.
      {"second Exif leads", join({"ff d8", kExif, kExif, kDqt, kSos, kScan}),
       join({"ff d8", kExif, kDqt, kSos, kScan})},
      {"no scan data after SOS", join({"ff d8", kDqt, kSos}), ""},
      {"no SOS", join({"ff d8", kDqt, kSof0}), ""},
      {"end of image before the scan", join({"ff d8", kDqt, "ff d9 00 02", kSos, kScan}), ""},
      {"section longer than the input", join({"ff d8", kDqt, "ff c4 00 40 10", kSos, kScan}), ""},
      {"length below 2", join({"ff d8", "ff db 00 01", kSos, kScan}), ""},
      {"seven fill bytes", join({"ff d8 ff ff ff ff ff ff ff", kDqt, kSos, kScan}), ""},
      {"no start marker", join({kDqt, kSos, kScan}), ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    JpegSectionList list;
    EXPECT_EQ(hex(list.rebuildClean(bytesFromHex(c.input))), c.output) << c.name;
    EXPECT_EQ(list.sectionCount(), 0) << c.name;  // cleared afterwards
  }
}

TEST(JpegSectionList, ParseRecordsTheFrameAndKeepsWhatTheFlagsAsk) {
  // Two comments are included, "hi" and "x". Only the first is kept, so the marker list below has
  // a single 0xfe, and the APP0 block is gone although both flags are set.
  const auto file =
      bytesFromHex(join({"ff d8", kApp0, kExif, kCom, "ff fe 00 03 78", kDqt, kSof0, kSos, kScan}));
  JpegSectionList all;
  ASSERT_TRUE(all.parse(file, JpegSectionList::kKeepExifAndComment | JpegSectionList::kKeepScanData));
  EXPECT_EQ(all.imageHeight(), 2);
  EXPECT_EQ(all.imageWidth(), 3);
  EXPECT_TRUE(all.isColor());
  EXPECT_EQ(all.frameMarker(), 0xc0);
  EXPECT_EQ(all.comment(), "hi");
  EXPECT_TRUE(all.scanDataKept());
  std::vector<int> markers;
  for (const auto& section : all.sections()) markers.push_back(section.marker);
  EXPECT_EQ(markers, (std::vector<int>{0xe1, 0xfe, 0xdb, 0xc0, 0xda, JpegSectionList::kScanDataMarker}));
  // The stored length and bytes include the two length bytes but leave out the marker: 2 + 6 = 8.
  EXPECT_EQ(all.sections()[0].length, 8);
  EXPECT_EQ(hex(all.sections()[0].bytes), "00 08 45 78 69 66 00 00");
  EXPECT_EQ(hex(all.sections().back().bytes), kScan);

  JpegSectionList bare;
  // With no flags the Exif block, the comments and the scan data are dropped, but parsing still
  // succeeds and keeps the tables, the frame and the SOS header.
  ASSERT_TRUE(bare.parse(file, 0));
  markers.clear();
  for (const auto& section : bare.sections()) markers.push_back(section.marker);
  EXPECT_EQ(markers, (std::vector<int>{0xdb, 0xc0, 0xda}));
  EXPECT_EQ(bare.comment(), "");
  EXPECT_FALSE(bare.scanDataKept());

  // The result tells whether anything was removed, so the second call for the same marker is
  // false.
  EXPECT_TRUE(all.removeSections(0xfe));
  EXPECT_FALSE(all.removeSections(0xfe));
  EXPECT_FALSE(all.removeSections(JpegSectionList::kScanDataMarker));  // never the scan data
  EXPECT_FALSE(all.compact());                                         // nothing left that it drops
  // Clearing must reset the recorded frame and the scan flag as well as the sections.
  all.clear();
  EXPECT_EQ(all.sectionCount(), 0);
  EXPECT_EQ(all.imageWidth(), 0);
  EXPECT_FALSE(all.scanDataKept());
}

TEST(JpegSectionList, CommentControlCharactersBecomeQuestionMarks) {
  // A CR directly before an LF disappears, while a lone CR becomes a question mark like other
  // control characters. Tab and newline stay, and a zero byte is replaced rather than ending the
  // text.
  const struct {
    const char* name;
    std::string data;
    std::string text;
  } cases[] = {
      {"CR LF and a bell", "61 0d 0a 62 07", "a\nb?"},
      {"lone CR, tab, newline", "0d 09 0a 00 41", "?\t\n?A"},
      {"high bytes kept", "e9 80", "\xe9\x80"},
  };
  for (const auto& c : cases) {
    const auto data = bytesFromHex(c.data);
    // The length is the data plus its own two bytes, 7 for the first case. Its high byte is fixed
    // at zero, so this works for at most 253 data bytes.
    std::vector<uint8_t> file = {0xff, 0xd8, 0xff, 0xfe, 0, static_cast<uint8_t>(data.size() + 2)};
    file.insert(file.end(), data.begin(), data.end());
    const auto rest = bytesFromHex(join({kSos, kScan}));
    file.insert(file.end(), rest.begin(), rest.end());
    JpegSectionList list;
    ASSERT_TRUE(list.parse(file, JpegSectionList::kKeepExifAndComment)) << c.name;
    EXPECT_EQ(list.comment(), c.text) << c.name;
  }

  // At most 1998 characters of a long comment.
  std::vector<uint8_t> file = {0xff, 0xd8, 0xff, 0xfe, 0x0f, 0xa2};  // length 4002
  file.resize(file.size() + 4000, 'c');
  JpegSectionList list;
  // The file stops after the comment without an SOS, so the result of parse is not checked; the
  // comment has been recorded by then.
  list.parse(file, JpegSectionList::kKeepExifAndComment);
  EXPECT_EQ(list.comment(), std::string(1998, 'c'));
}

TEST(JpegSectionList, CompactKeepsOnlyFrameTablesAndKnownSegments) {
  // Every marker value that can head a section.
  JpegSectionList list;
  std::vector<uint8_t> file = {0xff, 0xd8};
  for (int marker = 0xc0; marker <= 0xfe; ++marker) {
    if (marker == 0xd9 || marker == 0xda || marker == 0xe0) continue;  // end, scan, dropped at once
    // A length of 2 covers only the length field itself, the shortest section that is accepted.
    file.insert(file.end(), {0xff, static_cast<uint8_t>(marker), 0x00, 0x02});
  }
  list.parse(file, JpegSectionList::kKeepExifAndComment);
  EXPECT_TRUE(list.compact());
  std::vector<int> kept;
  for (const auto& section : list.sections()) kept.push_back(section.marker);
  // Absent are c8, cc, d0 to d7, dc, de, df and e1 to fd. The comment, fe, is present because its
  // flag was given to parse.
  EXPECT_EQ(kept, (std::vector<int>{0xc0, 0xc1, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc9, 0xca, 0xcb, 0xcd,
                                    0xce, 0xcf, 0xd8, 0xdb, 0xdd, 0xfe}));
}

TEST(JpegSectionList, ReachingOneHundredSectionsFails) {
  std::vector<uint8_t> file = {0xff, 0xd8};
  for (int i = 0; i < 99; ++i) file.insert(file.end(), {0xff, 0xdb, 0x00, 0x02});
  const auto scan = bytesFromHex(join({kSos, kScan}));
  file.insert(file.end(), scan.begin(), scan.end());
  JpegSectionList list;
  // 99 tables and the SOS fit; the scan data would be entry 101.
  EXPECT_FALSE(list.parse(file, JpegSectionList::kKeepScanData));
  // A failed parse leaves the sections read so far in the list instead of clearing it.
  EXPECT_EQ(list.sectionCount(), 100);
  EXPECT_TRUE(list.rebuildClean(file).empty());
  // Removes one table, the four bytes after the start marker. Now 98 tables, the SOS and the scan
  // data make exactly 100 entries, which still succeeds, and on the same list that failed before.
  file.erase(file.begin() + 2, file.begin() + 6);
  EXPECT_EQ(list.rebuildClean(file).size(), file.size() + 18);  // 100 entries with the scan data
}

// A real file from the encoder, given a comment and an Exif block, rebuilds to a stream
// that libjpeg decodes to the same picture.
TEST(JpegSectionList, RebuiltEncoderOutputStillDecodes) {
  JpegEncoder encoder;
  const std::vector<uint8_t> pixel = {200, 100, 50};
  ASSERT_TRUE(encoder.encode(1, 1, 24, pixel));
  const auto jpeg = bytesOf(encoder.encodedData());
  // The size comparison below depends on the encoder's output having a JFIF block of its own, so
  // the test stops if it does not.
  ASSERT_EQ(hex({jpeg.begin(), jpeg.begin() + 4}), "ff d8 ff e0");  // libjpeg writes JFIF itself
  std::vector<uint8_t> file = {0xff, 0xd8};
  for (const auto& part : {kExif, kCom}) {
    const auto bytes = bytesFromHex(part);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  // Skips the encoder's start marker, since the new file already begins with one.
  file.insert(file.end(), jpeg.begin() + 2, jpeg.end());

  JpegSectionList list;
  const auto clean = list.rebuildClean(file);
  ASSERT_FALSE(clean.empty());
  EXPECT_EQ(hex({clean.begin(), clean.begin() + 20}), "ff d8 " + kJfif);
  // The Exif block, the comment and the 18-byte JFIF block all go, and one new JFIF block of 18
  // bytes comes in, so the original size returns.
  EXPECT_EQ(clean.size(), jpeg.size());  // libjpeg's own JFIF block is as long as ours

  test::DecodedJpeg before;
  test::DecodedJpeg after;
  ASSERT_TRUE(test::decodeJpeg(jpeg, before));
  ASSERT_TRUE(test::decodeJpeg(clean, after));
  EXPECT_EQ(after.pixels, before.pixels);
}

TEST(JpegSectionList, SurvivesEveryTruncationAndCorruption) {
  JpegEncoder encoder;
  const std::vector<uint8_t> pixels(8 * 8 * 3, 90);
  ASSERT_TRUE(encoder.encode(8, 8, 24, pixels));
  const auto jpeg = bytesOf(encoder.encodedData());
  JpegSectionList list;
  // Runs from no bytes at all to the whole file. An empty result passes too: the point is that no
  // input breaks the parser and that the output grows by no more than the inserted header.
  for (size_t length = 0; length <= jpeg.size(); ++length) {
    const auto clean = list.rebuildClean(std::span<const uint8_t>(jpeg).first(length));
    EXPECT_LE(clean.size(), length + 18);
  }
  for (size_t i = 0; i < jpeg.size(); ++i) {
    std::vector<uint8_t> bad = jpeg;
    // Flips all eight bits of one byte at a time, so markers, lengths and scan data are each hit
    // in turn.
    bad[i] ^= 0xff;
    EXPECT_LE(list.rebuildClean(bad).size(), bad.size() + 18);
  }
}

TEST(FindJpegStream, FindsTheFirstCompleteStream) {
  // The latest start seen before the first end wins. In the thumbnail case the start at 0 gives
  // way to the one at 3, and the end marker there closes a stream of 5 bytes, so the inner picture
  // is returned.
  const struct {
    const char* name;
    const char* input;
    int offset;  // -1: none
    int length;
  } cases[] = {
      {"after other bytes", "00 11 ff d8 ff db 01 ff d9 22", 2, 7},
      {"at the start", "ff d8 ff d9", 0, 4},
      {"end marker before any start is skipped", "ff d9 ff d8 55 ff d9", 2, 5},
      {"embedded thumbnail: the last start before the first end", "ff d8 01 ff d8 02 ff d9 03 ff d9", 3, 5},
      {"no end", "00 ff d8 01 02", -1, 0},
      {"no start", "ff d9 00", -1, 0},
      {"a lone FF at the end", "ff d8 ff", -1, 0},
      {"empty", "", -1, 0},
  };
  for (const auto& c : cases) {
    const auto bytes = bytesFromHex(c.input);
    const auto found = findJpegStream(bytes);
    if (c.offset < 0) {
      EXPECT_TRUE(found.empty()) << c.name;
    } else {
      // Comparing addresses shows that the result is a view into the input rather than a copy, so
      // the input must outlive it.
      EXPECT_EQ(found.data(), bytes.data() + c.offset) << c.name;
      EXPECT_EQ(found.size(), static_cast<size_t>(c.length)) << c.name;
    }
  }
}
