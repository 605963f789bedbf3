// The six bitmap tags: one table of cases drives writing and reading through the tag
// factory; the reads that take no length from the body have cases of their own.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "SwfRecordTestSupport.h"
#include "swf/DefineBitsJPEG2Tag.h"
#include "swf/DefineBitsJPEG3Tag.h"
#include "swf/DefineBitsLossless2Tag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineBitsTag.h"
#include "swf/JPEGTablesTag.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Tag bytes, headers included, parsed as part of a movie.
std::vector<std::unique_ptr<SwfTag>> parse(const std::vector<uint8_t>& bytes) {
  // The bytes are loaded as the body of a version 6 movie. takeTags hands the tags to the caller,
  // so they can be used after the local reader is gone.
  SwfReader reader;
  loadReader(reader, bytes, 6);
  reader.parseTags();
  return reader.takeTags();
}

// The buffer starts empty, so the count that write returns must equal its whole size, header
// included. The check is an EXPECT because gtest's ASSERT macros can't be used in a function that
// returns a value.
std::string written(SwfTag& tag) {
  SwfOutputBuffer buffer(6);
  const uint32_t count = tag.write(buffer);
  EXPECT_EQ(count, buffer.size());
  return hex(buffer.bytes());
}

std::unique_ptr<SwfTag> defineBits(uint16_t id, std::vector<uint8_t> jpeg) {
  auto tag = std::make_unique<DefineBitsTag>();
  tag->setData(id, jpeg);
  return tag;
}

std::unique_ptr<SwfTag> jpegTables(std::vector<uint8_t> tables) {
  auto tag = std::make_unique<JPEGTablesTag>();
  tag->setTableData(tables);
  return tag;
}

// No offset is passed in, so the 04 00 00 00 expected in the table has to come from the tag's own
// count of its JPEG bytes.
std::unique_ptr<SwfTag> jpeg3(uint16_t id, std::vector<uint8_t> jpeg, std::vector<uint8_t> alpha) {
  auto tag = std::make_unique<DefineBitsJPEG3Tag>();
  tag->setData(id, jpeg);
  tag->setAlphaData(alpha);
  return tag;
}

// Serves both lossless classes through the setters they share. The table size is set for any
// format, though it reaches the written bytes only with format 3.
template <typename Tag>
std::unique_ptr<SwfTag> lossless(uint16_t id, uint8_t format, uint16_t width, uint16_t height, uint8_t table,
                                 std::vector<uint8_t> data) {
  auto tag = std::make_unique<Tag>(format);
  tag->setId(id);
  tag->setWidth(width);
  tag->setHeight(height);
  tag->setColorTableSize(table);
  tag->setData(data);
  return tag;
}

// The builder is a function, so a test gets a fresh tag from the shared table. The bytes are
// compared as text with the output of hex(), so they must keep lower case and single spaces.
struct TagCase {
  const char* name;
  std::function<std::unique_ptr<SwfTag>()> build;
  std::string bytes;
};

// The shortest pair of markers: FF D8 starts a JPEG stream and FF D9 ends it.
const std::vector<uint8_t> jpegStream = {0xFF, 0xD8, 0xFF, 0xD9};
// Too short to be a complete zlib stream: the cases expect compressed data to be carried through
// as plain bytes.
const std::vector<uint8_t> zlibBytes = {0x78, 0x9C, 0x01, 0x02};

// The first two bytes are a little-endian word with the tag code above the low six bits and the
// body length in them. For DefineBits, 86 01 is 0x0186 = 6 * 64 + 6: code 6 and a body of 6 bytes,
// 2 for the id and 4 of JPEG data. A length field of 63 announces a long header, where a 32-bit
// length follows.
const TagCase tagCases[] = {
    {"DefineBits", [] { return defineBits(3, jpegStream); }, "86 01 03 00 ff d8 ff d9"},
    {"DefineBitsEmpty", [] { return defineBits(3, {}); }, "82 01 03 00"},
    {"JPEGTables", [] { return jpegTables(jpegStream); }, "04 02 ff d8 ff d9"},
    {"DefineBitsJPEG2",
     [] {
       // Two streams back to back count as one block of data: 0x054a = 21 * 64 + 10, which is 2 id
       // bytes plus all 8 JPEG bytes.
       return std::make_unique<DefineBitsJPEG2Tag>(
           1, std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD9});
     },
     "4a 05 01 00 ff d8 ff d9 ff d8 ff d9"},
    // The alpha-data offset is the number of JPEG bytes.
    {"DefineBitsJPEG3", [] { return jpeg3(2, jpegStream, zlibBytes); },
     "ce 08 02 00 04 00 00 00 ff d8 ff d9 78 9c 01 02"},
    {"DefineBitsJPEG3WithoutAlpha", [] { return jpeg3(2, jpegStream, {}); },
     "ca 08 02 00 04 00 00 00 ff d8 ff d9"},
    // Lossless tags always take the long header; the table size byte only with format 3.
    {"DefineBitsLosslessRgb24",
     [] {
       // The length is 9: id 2, format 1, width 2 and height 2 make 7, plus 2 data bytes.
       return lossless<DefineBitsLosslessTag>(1, 5, 2, 1, 0, {0xAA, 0xBB});
     },
     "3f 05 09 00 00 00 01 00 05 02 00 01 00 aa bb"},
    {"DefineBitsLosslessRgb15",
     [] {
       return lossless<DefineBitsLosslessTag>(1, 4, 2, 1, 0, {0xAA, 0xBB});
     },
     "3f 05 09 00 00 00 01 00 04 02 00 01 00 aa bb"},
    {"DefineBitsLosslessPalette",
     [] {
       // The same data as the two cases above, but format 3 adds the table size byte 01 after the
       // height, so the length grows from 9 to 0a.
       return lossless<DefineBitsLosslessTag>(1, 3, 2, 1, 1, {0xAA, 0xBB});
     },
     "3f 05 0a 00 00 00 01 00 03 02 00 01 00 01 aa bb"},
    {"DefineBitsLossless2Argb",
     [] { return lossless<DefineBitsLossless2Tag>(0x0102, 5, 150, 150, 0, {0xAA}); },
     "3f 09 08 00 00 00 02 01 05 96 00 96 00 aa"},
    {"DefineBitsLossless2Palette", [] { return lossless<DefineBitsLossless2Tag>(7, 3, 1, 1, 255, {}); },
     "3f 09 08 00 00 00 07 00 03 01 00 01 00 ff"},
};

}  // namespace

TEST(BitmapTags, WriteAndReadBackByteForByte) {
  for (const TagCase& c : tagCases) {
    SCOPED_TRACE(c.name);
    const auto built = c.build();
    EXPECT_EQ(written(*built), c.bytes);

    // Parses the table's bytes, not the ones just written, so a writing error can't hide a reading
    // error.
    auto tags = parse(bytesFromHex(c.bytes));
    ASSERT_EQ(tags.size(), 1u);
    // typeid compares the exact class, where a dynamic_cast would also accept a derived one.
    EXPECT_EQ(typeid(*tags[0]), typeid(*built));  // the factory made the right class
    EXPECT_EQ(written(*tags[0]), c.bytes);
  }
}

TEST(BitmapTags, ReadFieldsMatchTheFormat) {
  // Three tags back to back: the second and third are found only if the reader ends up exactly at
  // the end of the body before them.
  auto tags =
      parse(bytesFromHex("ce 08 02 00 04 00 00 00 ff d8 ff d9 78 9c 01 02"
                         " 3f 05 0a 00 00 00 01 00 03 02 00 01 00 01 aa bb"
                         " 3f 09 09 00 00 00 09 00 04 03 00 02 00 cc dd"));
  ASSERT_EQ(tags.size(), 3u);
  // A dynamic_cast to a reference throws on the wrong class, which fails the test before a field
  // is read.
  const auto& jpeg = dynamic_cast<DefineBitsJPEG3Tag&>(*tags[0]);
  EXPECT_EQ(jpeg.getId(), 2);
  EXPECT_EQ(jpeg.alphaDataOffset(), 4u);
  EXPECT_EQ(jpeg.jpegData(), jpegStream);
  EXPECT_EQ(jpeg.alphaData(), zlibBytes);

  const auto& palette = dynamic_cast<DefineBitsLosslessTag&>(*tags[1]);
  EXPECT_EQ(palette.tagCode(), TagCode::DefineBitsLossless);
  // The fields are widened to int so that one comparison covers them and the 8-bit ones are
  // printed as numbers, not as characters.
  EXPECT_EQ((std::vector<int>{palette.getId(), palette.getFormat(), palette.getWidth(), palette.getHeight(),
                              palette.colorTableSize()}),
            (std::vector<int>{1, 3, 2, 1, 1}));
  EXPECT_EQ(hex(palette.data()), "aa bb");

  const auto& rgb15 = dynamic_cast<DefineBitsLossless2Tag&>(*tags[2]);
  // Format 4 has no table size byte, so the size stays 0 and cc, the byte right after the height,
  // belongs to the data.
  EXPECT_EQ((std::vector<int>{rgb15.getId(), rgb15.getFormat(), rgb15.getWidth(), rgb15.getHeight(),
                              rgb15.colorTableSize()}),
            (std::vector<int>{9, 4, 3, 2, 0}));
  EXPECT_EQ(hex(rgb15.data()), "cc dd");
}

TEST(BitmapTags, LosslessKeepsTheLongHeaderForShortBodies) {
  auto tag = lossless<DefineBitsLosslessTag>(1, 5, 10, 15, 0, std::vector<uint8_t>(150, 0x11));
  SwfOutputBuffer buffer(6);
  // 6 header bytes, 7 bytes of fields and 150 of data. The length in the header leaves out the
  // header itself: 7 + 150 = 157 = 0x9d.
  EXPECT_EQ(tag->write(buffer), 6u + 7u + 150u);
  EXPECT_EQ(hex({buffer.bytes().begin(), buffer.bytes().begin() + 6}), "3f 05 9d 00 00 00");

  // clearData empties the pixels and the table size.
  auto& typed = static_cast<DefineBitsLosslessTag&>(*tag);
  typed.setColorTableSize(4);
  typed.clearData();
  EXPECT_TRUE(typed.data().empty());
  EXPECT_EQ(typed.colorTableSize(), 0);
}

// Tags read without a body length take the JPEG data up to their end markers: the first
// for DefineBits, the second for DefineBitsJPEG2. A 0xFF byte takes the next byte along,
// so "FF FF D9" holds no marker.
TEST(BitmapTags, JpegDataWithoutALengthEndsAtItsMarkers) {
  // The bodies have no tag header, because the test calls read on the tag directly and no length
  // is set from a header.
  struct MarkerCase {
    const char* name;
    std::function<std::unique_ptr<SwfCharacterTag>()> make;
    std::string body;
    std::string jpeg;
  };
  // In the escaped case FF FF is taken as a pair, which leaves D9 as plain data. The next FF D9 is
  // the first marker, the one after 01 is the second, and the final 02 stays unread. Without a
  // second marker the data runs to the end of the input, a lone last FF included.
  const MarkerCase cases[] = {
      {"DefineBits, first marker", [] { return std::make_unique<DefineBitsTag>(0); },
       "05 00 ff d8 ff d9 ff d8 ff d9", "ff d8 ff d9"},
      {"DefineBitsJPEG2, second marker", [] { return std::make_unique<DefineBitsJPEG2Tag>(); },
       "05 00 ff d8 ff d9 ff d8 ff d9 ee", "ff d8 ff d9 ff d8 ff d9"},
      {"DefineBitsJPEG2, escaped 0xFF", [] { return std::make_unique<DefineBitsJPEG2Tag>(); },
       "05 00 ff ff d9 ff d9 01 ff d9 02", "ff ff d9 ff d9 01 ff d9"},
      {"DefineBitsJPEG2, no second marker", [] { return std::make_unique<DefineBitsJPEG2Tag>(); },
       "05 00 ff d8 ff d9 00 ff", "ff d8 ff d9 00 ff"},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.name);
    SwfReader reader;
    loadReader(reader, bytesFromHex(c.body));
    auto tag = c.make();
    tag->read(reader);
    EXPECT_EQ(tag->getId(), 5);
    // The second pointer is used only when the first cast gives null, so each row reads its data
    // through a class it really has.
    const auto* bits = dynamic_cast<DefineBitsTag*>(tag.get());
    const auto* jpeg2 = dynamic_cast<DefineBitsJPEG2Tag*>(tag.get());
    EXPECT_EQ(hex(bits ? bits->jpegData() : jpeg2->jpegData()), c.jpeg);
  }
}

TEST(BitmapTags, ATagLengthOfTwoReadsTheIdOnly) {
  SwfReader reader;
  loadReader(reader, bytesFromHex("05 00 ff d8 ff d9"));
  DefineBitsJPEG2Tag tag;
  // Two bytes are just the id, so nothing is left for JPEG data. Without this length the same body
  // would be searched for markers.
  tag.setTagLength(2);
  EXPECT_EQ(tag.read(reader), 2u);
  EXPECT_EQ(tag.getId(), 5);
  EXPECT_TRUE(tag.jpegData().empty());
}

// A JPEG length claiming more than the body holds must not wrap the alpha length: the
// JPEG data takes what there is and no alpha is read.
TEST(BitmapTags, Jpeg3OffsetBeyondTheBodyReadsNoAlpha) {
  // The body has 10 bytes: id 2, offset 4 and JPEG 4. In 32-bit unsigned arithmetic 4 - 0xFFFFFFFF
  // is 5, so a plain subtraction would ask for 5 alpha bytes and run into the next tag.
  auto tags =
      parse(bytesFromHex("ca 08 02 00 ff ff ff ff ff d8 ff d9 3f 05 07 00 00 00 01 00 05 00 00 00 00"));
  ASSERT_EQ(tags.size(), 2u);
  const auto& jpeg = dynamic_cast<DefineBitsJPEG3Tag&>(*tags[0]);
  EXPECT_EQ(hex(jpeg.jpegData()), "ff d8 ff d9");
  EXPECT_TRUE(jpeg.alphaData().empty());
  // The next tag is read from where the body ends.
  EXPECT_EQ(tags[1]->tagCode(), TagCode::DefineBitsLossless);
  // Written again, the offset is what it really is.
  EXPECT_EQ(written(*tags[0]), "ca 08 02 00 04 00 00 00 ff d8 ff d9");
}

TEST(BitmapTags, RenumberingMovesCharacterIdsOnly) {
  auto jpeg = jpeg3(4, jpegStream, zlibBytes);
  // The arguments are the offsets for ids, depths and frames, in that order. A bitmap has just an
  // id: 4 + 10 = 14.
  jpeg->shiftIds(10, 3, 2);
  EXPECT_EQ(static_cast<DefineBitsJPEG3Tag&>(*jpeg).getId(), 14);

  // JPEG tables have no character id, so the written bytes must stay the same.
  auto tables = jpegTables(jpegStream);
  const std::string before = written(*tables);
  tables->shiftIds(10, 3, 2);
  EXPECT_EQ(written(*tables), before);

  auto pixels = lossless<DefineBitsLossless2Tag>(65530, 5, 1, 1, 0, {});
  pixels->shiftIds(10, 0, 0);
  // 65530 + 10 = 65540, which wraps to 4.
  EXPECT_EQ(static_cast<DefineBitsLossless2Tag&>(*pixels).getId(), 4);  // ids are 16 bits
}

TEST(BitmapTags, CopyFromTakesIdAndBytes) {
  DefineBitsTag source(0);
  source.setData(9, jpegStream);
  DefineBitsTag copy(12);
  copy.copyFrom(source);
  EXPECT_EQ(copy.getId(), 9);
  EXPECT_EQ(copy.jpegData(), jpegStream);
  // The length given to the constructor stays with the copy; only the id and the data come from
  // the source.
  EXPECT_EQ(copy.tagLength(), 12);
  copy.clearData();
  EXPECT_TRUE(copy.jpegData().empty());
}
