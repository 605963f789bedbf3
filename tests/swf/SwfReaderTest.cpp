// Reading movies: the primitives, memory images, files (plain and compressed), the light
// summary, the streaming file reader and the inspection functions built on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PrivateTempFolder.h"
#include "RepresentativeMovies.h"
#include "SwfRecordTestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineShapeTag.h"
#include "swf/DoInitActionTag.h"
#include "swf/FrameLabelTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RawTag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfCompression.h"
#include "swf/SwfFileReader.h"
#include "swf/SwfInspection.h"
#include "swf/SwfRecord.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

PathString pathIn(const fs::path& folder, const std::string& name) {
  return PathString((folder / name).string());
}

// Replaces the whole file, which matters where a test writes shorter content to the same path. The
// stream closes on return, so the file can be opened for reading right after the call.
void writeBytes(const PathString& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path.str(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Joins the tag codes with single spaces, so a whole tag list compares as one string such as "9 43
// 1".
std::string codes(const std::vector<std::unique_ptr<SwfTag>>& tags) {
  std::string text;
  for (const auto& tag : tags) text += (text.empty() ? "" : " ") + std::to_string(tag->tagCode());
  return text;
}

// Writes the tags alone, without a movie header. Tests compare two tag lists through these bytes,
// which covers the contents of each tag and not just its code.
std::vector<uint8_t> written(const std::vector<std::unique_ptr<SwfTag>>& tags, uint8_t version) {
  SwfOutputBuffer buffer(version);
  for (const auto& tag : tags) tag->write(buffer);
  return buffer.bytes();
}

// A small movie: background, label, a shape placed, two frames.
std::vector<uint8_t> smallMovie(uint8_t version = 6) {
  // A version other than 6 gives the version 5 header. Several tests rely on the offsets: the
  // first tag starts at 19, the label at 24, the first ShowFrame ends at 33 and PlaceObject2 at
  // 40. A change to these bytes has to be carried over to the numbers used there and to the length
  // field.
  return bytesFromHex(std::string(version == 6 ? "46 57 53 06" : "46 57 53 05") +
                      " 2c 00 00 00"           // length 44
                      " 60 00 25 80 00 25 80"  // frame 0..1200 x 0..1200 twips, 12-bit fields
                      " 00 0c 02 00"           // 12 fps, 2 frames
                      " 43 02 10 20 30"        // SetBackgroundColor (offset 19)
                      " c5 0a 61 62 63 64 00"  // FrameLabel "abcd" (no anchor)
                      " 40 00"                 // ShowFrame
                      " 85 06 02 01 00 05 00"  // PlaceObject2 character 5 at depth 1 (no matrix)
                      " 40 00"                 // ShowFrame
                      " 00 00");               // End
}

// Plain primitive writes and reads: one table drives both the output buffer and the reader.
struct Op {
  enum Kind { Bits, SignedBits, U8, U16, U32 } kind;
  // Used by the two bit kinds only; the table gives 0 for the others.
  int count;  // bits
  // 64 bits wide so that one field holds both negative values such as -2048 and unsigned ones such
  // as 0xA1B2C3D4 unchanged.
  int64_t value;
};

void apply(SwfOutputBuffer& buffer, const Op& op) {
  switch (op.kind) {
    case Op::Bits:
    case Op::SignedBits:
      // The cast turns a negative value into its two's complement and the field takes the low
      // bits: -1 in 3 bits is 111, written as e0. Signed and unsigned fields therefore share one
      // branch and differ only when read.
      buffer.writeBits(static_cast<uint32_t>(op.value), op.count);
      break;
    case Op::U8:
      buffer.writeU8(static_cast<uint8_t>(op.value));
      break;
    case Op::U16:
      buffer.writeU16(static_cast<uint16_t>(op.value));
      break;
    case Op::U32:
      buffer.writeU32(static_cast<uint32_t>(op.value));
      break;
  }
}

int64_t readBack(SwfReader& reader, const Op& op) {
  switch (op.kind) {
    case Op::Bits:
      return reader.readBits(op.count, false);
    case Op::SignedBits:
      return reader.readBits(op.count, true);
    case Op::U8:
      return reader.readU8();
    case Op::U16:
      return reader.readU16();
    case Op::U32:
      return reader.readU32();
  }
  // Reached only for a kind outside the enumerators; each case above returns.
  return -1;
}

}  // namespace

TEST(SwfReaderPrimitives, BitsAndBytesBothWays) {
  struct Case {
    const char* name;
    std::vector<Op> ops;
    std::string bytes;
  };
  // Each row is written and compared with bytes, then the same bytes are read back with the same
  // operations. In "bits then a word" the single bit fills up to 80, and the word starts at the
  // next byte on both sides.
  const Case cases[] = {
      {"bits 101 then byte 1", {{Op::Bits, 3, 5}, {Op::U8, 0, 1}}, "a0 01"},
      {"five bits of f8", {{Op::Bits, 5, 31}}, "f8"},
      {"three signed ones", {{Op::SignedBits, 3, -1}}, "e0"},
      {"signed field crossing bytes", {{Op::SignedBits, 12, -2048}, {Op::Bits, 4, 0xF}}, "80 0f"},
      {"little-endian words", {{Op::U16, 0, 0x1234}, {Op::U32, 0, 0xA1B2C3D4}}, "34 12 d4 c3 b2 a1"},
      {"bits then a word", {{Op::Bits, 1, 1}, {Op::U16, 0, 0xBEEF}}, "80 ef be"},
      {"a full 32-bit field", {{Op::Bits, 32, 0x80000001}}, "80 00 00 01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwfOutputBuffer buffer;
    for (const Op& op : c.ops) apply(buffer, op);
    EXPECT_EQ(hex(buffer.bytes()), c.bytes);

    SwfReader reader;
    loadReader(reader, bytesFromHex(c.bytes));
    // A full 32-bit field comes back as a signed number even when read as unsigned: 0x80000001 is
    // read as -2147483647. The expected value is converted for that case alone.
    for (const Op& op : c.ops)
      EXPECT_EQ(readBack(reader, op),
                op.kind == Op::Bits && op.count == 32 ? static_cast<int32_t>(op.value) : op.value);
    // A row may end inside a byte, as the five bits of f8 do. Aligning first counts that byte as
    // consumed.
    reader.alignByte();
    EXPECT_EQ(reader.bytesLeft(), 0) << "every byte consumed";
  }
}

// A read that does not fit gives 0 as a whole instead of a partial value. With three bytes,
// readU32() leaves the position at 0, so the readU16() after it still gets 01 02.
TEST(SwfReaderPrimitives, ReadsPastTheEndGiveZeroWithoutMoving) {
  SwfReader reader;
  loadReader(reader, bytesFromHex("01 02 03"));
  EXPECT_EQ(reader.readU32(), 0u);
  EXPECT_EQ(reader.position(), 0);
  EXPECT_EQ(reader.readU16(), 0x0201);
  EXPECT_EQ(reader.readU16(), 0u);
  EXPECT_EQ(reader.position(), 2);
  // Peeking does not move the position, so the readU8() that follows returns the same 3.
  EXPECT_EQ(reader.peekByte(), 3);
  EXPECT_EQ(reader.readU8(), 3);
  EXPECT_EQ(reader.readU8(), 0);
  EXPECT_EQ(reader.peekByte(), 0);
  EXPECT_EQ(reader.readBits(7, false), 0);
  EXPECT_EQ(reader.position(), 3);
}

TEST(SwfReaderPrimitives, Strings) {
  struct Case {
    const char* name;
    std::string bytes;
    uint32_t length;
    std::string text;
    int64_t position;
  };
  // A length of 0 reads up to the terminating zero and steps over it; any other length counts
  // bytes, is cut to what is left and loses at most one trailing zero. So "61 00 00" with length 3
  // keeps its first zero in the text.
  const Case cases[] = {
      {"up to the zero", "61 62 00 63", 0, "ab", 3},
      {"no zero before the end", "61 62", 0, "ab", 2},
      {"counted with its zero", "61 62 00 63", 3, "ab", 3},
      {"counted without a zero", "61 62 00 63", 2, "ab", 2},
      {"counted beyond the end", "61 62", 9, "ab", 2},
      {"only one trailing zero goes", "61 00 00", 3, std::string("a\0", 2), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwfReader reader;
    loadReader(reader, bytesFromHex(c.bytes));
    std::string text = "";
    reader.readString(text, c.length);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(reader.position(), c.position);
  }
}

TEST(SwfReader, ParseMemoryTakesTheRealSizeAndRefusesCompressedData) {
  const std::vector<uint8_t> movie = smallMovie();
  SwfReader reader;
  ASSERT_TRUE(reader.parseMemory(movie, true, 0, true));
  // The codes stand for background, label, ShowFrame, placement, ShowFrame and End.
  EXPECT_EQ(codes(reader.takeTags()), "9 43 1 26 1 0");
  EXPECT_EQ(reader.stageWidth(), 1200);
  EXPECT_EQ(reader.stageHeight(), 1200);
  EXPECT_EQ(reader.header().frameCount, 2);
  EXPECT_EQ(reader.frameCounter(), 2);
  EXPECT_FALSE(reader.wasCompressed());

  // A length field claiming 4 GB reads what is there; one claiming less cuts the tags.
  std::vector<uint8_t> claimsMore = movie;
  claimsMore[4] = claimsMore[5] = claimsMore[6] = claimsMore[7] = 0xFF;
  ASSERT_TRUE(reader.parseMemory(claimsMore, true, 0, true));
  EXPECT_EQ(codes(reader.takeTags()), "9 43 1 26 1 0");
  // The first ShowFrame ends at offset 33, so a size of 34 leaves one byte, too little for the
  // next two-byte tag header.
  ASSERT_TRUE(reader.parseMemory(movie, true, 34, true));
  EXPECT_EQ(codes(reader.takeTags()), "9 43 1");

  std::vector<uint8_t> compressed = movie;
  compressed[0] = 'C';
  // The signature is recognised before the refusal, so wasCompressed() is true although nothing
  // was parsed.
  EXPECT_FALSE(reader.parseMemory(compressed, true, 0, true));
  EXPECT_TRUE(reader.wasCompressed());
  EXPECT_TRUE(reader.tags().empty());

  // In turn: no data, a signature cut short, a length field cut short, a wrong first letter and a
  // wrong third letter.
  for (const char* broken :
       {"", "46 57", "46 57 53 06 2e 00", "47 57 53 06 2e 00 00 00", "46 57 58 06 2e 00 00 00"}) {
    SCOPED_TRACE(broken);
    EXPECT_FALSE(reader.parseMemory(bytesFromHex(broken), true, 0, true));
    EXPECT_TRUE(reader.tags().empty());
  }
}

TEST(SwfReader, AFrameLimitEndsTheListWithThatShowFrame) {
  SwfReader reader;
  // The last argument is false, so only the header is read here and parseTags() starts at the
  // first tag.
  ASSERT_TRUE(reader.parseMemory(smallMovie(), true, 0, false));
  // The limit counts ShowFrame tags: the second one is still delivered, and the End after it is
  // not.
  reader.parseTags(nullptr, 2);
  EXPECT_EQ(codes(reader.takeTags()), "9 43 1 26 1");
  reader.seek(19);  // back to the first tag
  reader.parseTags(nullptr, 1);
  EXPECT_EQ(codes(reader.takeTags()), "9 43 1");
  // seek() does not reset the counter: two frames from the first pass and one from the second make
  // 3.
  EXPECT_EQ(reader.frameCounter(), 3) << "every ShowFrame the factory made";
}

TEST(SwfReader, ATagClaimingMoreThanThereIsIsCutToTheData) {
  // A long header promising 4 GB, and a long header cut short.
  for (const char* tail : {"3f 06 ff ff ff ff 01 02 03", "3f 06 10"}) {
    SCOPED_TRACE(tail);
    SwfReader reader;
    loadReader(reader, bytesFromHex(std::string("40 00 ") + tail));
    reader.parseTags();
    auto tags = reader.takeTags();
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[1]->tagCode(), 24);
  }
}

class SwfReaderFiles : public testing::Test {
 protected:
  // Checked here and not in a constructor because a fatal assertion needs a function that returns
  // void. If it fails, the test body does not run.
  void SetUp() override { ASSERT_TRUE(temp_.ready()); }

  // The movie as a plain and as a compressed file.
  void writeBoth(const std::vector<uint8_t>& movie) {
    // The packed file is made from the plain one on disk, so the plain file has to be written
    // first.
    writeBytes(plain_, movie);
    ASSERT_TRUE(compressSwfFile(plain_, packed_, true));
  }

  PrivateTempFolder temp_;
  // Members are initialised in the order of declaration: the two paths below are built from
  // folder_ and must stay after it.
  fs::path folder_ = scratchFolder();
  PathString plain_ = pathIn(folder_, "plain.swf");
  PathString packed_ = pathIn(folder_, "packed.swf");
};

TEST_F(SwfReaderFiles, ACompressedFileReadsLikeItsPlainFormAndLeavesNoTemporaryFile) {
  for (const RepresentativeMovie& movie : representativeMovies()) {
    SCOPED_TRACE(movie.name);
    writeBoth(movie.bytes);
    SwfReader fromMemory;
    ASSERT_TRUE(fromMemory.parseMemory(movie.bytes, true, 0, true));
    // The tags parsed from memory set the reference; both files must give the same bytes when
    // their tags are written again.
    const auto expected = written(fromMemory.takeTags(), fromMemory.version());

    for (const PathString& path : {plain_, packed_}) {
      SwfReader reader;
      ASSERT_TRUE(reader.openFile(path, true, 0, true));
      EXPECT_EQ(reader.wasCompressed(), path == packed_);
      // The length field counts the uncompressed movie, so it is the same for both files.
      EXPECT_EQ(reader.header().fileLength, movie.bytes.size());
      EXPECT_EQ(reader.frameCounter(), reader.header().frameCount);
      EXPECT_EQ(written(reader.takeTags(), reader.version()), expected);
      // Checked while the reader still exists: openFile() must have removed its inflated copy
      // before it returned, not left it to the destructor.
      EXPECT_FALSE(temp_.inflatedMovie().exists());
    }
  }
}

TEST_F(SwfReaderFiles, OpenFileWithoutSignatureOrWithAnOverride) {
  const std::vector<uint8_t> movie = smallMovie();
  // Without the signature the file starts with the length field.
  writeBytes(plain_, std::vector<uint8_t>(movie.begin() + 4, movie.end()));
  SwfReader reader;
  // The second argument says whether a signature is expected. Without one, reading starts four
  // bytes later in the movie and must find the same tags.
  ASSERT_TRUE(reader.openFile(plain_, false, 0, true));
  EXPECT_EQ(codes(reader.takeTags()), "9 43 1 26 1 0");
  writeBytes(plain_, movie);
  // The size given here replaces the length field, with the same cut after the first ShowFrame as
  // for a memory image.
  ASSERT_TRUE(reader.openFile(plain_, true, 34, true));
  EXPECT_EQ(codes(reader.takeTags()), "9 43 1");
  // With false as the last argument the header is filled in and the tag list stays empty.
  ASSERT_TRUE(reader.openFile(plain_, true, 0, false));
  EXPECT_TRUE(reader.tags().empty());
  EXPECT_EQ(reader.header().frameCount, 2);
}

TEST_F(SwfReaderFiles, UnreadableFilesFail) {
  const std::vector<uint8_t> movie = smallMovie();
  writeBoth(movie);
  // Taken from a valid compressed file, so that the shortened case below differs from it only by
  // its missing end.
  const auto packed = readFileBytes(packed_.str());
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The damaged stream has a valid eight-byte header, so the failure has to come from inflating. A
  // zlib stream ends with a four-byte checksum, so cutting four bytes must be noticed even if the
  // data before it is whole.
  const Case cases[] = {
      {"empty", {}},
      {"wrong signature", {'F', 'W', 'X', 6, 8, 0, 0, 0}},
      {"signature without length", {'F', 'W', 'S', 6}},
      {"damaged stream", {'C', 'W', 'S', 6, 44, 0, 0, 0, 1, 2, 3, 4}},
      {"stream cut short", std::vector<uint8_t>(packed.begin(), packed.end() - 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PathString path = pathIn(folder_, "broken.swf");
    writeBytes(path, c.bytes);
    SwfReader reader;
    // Each way of opening a file has to refuse it: the full read, the summary and the streaming
    // reader.
    EXPECT_FALSE(reader.openFile(path, true, 0, true));
    EXPECT_FALSE(reader.openSummary(path));
    EXPECT_TRUE(reader.tags().empty());
    SwfFileReader fileReader;
    EXPECT_FALSE(fileReader.openHeader(path, true));
    // A failure halfway through inflating must not leave the temporary copy behind either.
    EXPECT_FALSE(temp_.inflatedMovie().exists());
  }
  SwfReader reader;
  EXPECT_FALSE(reader.openFile(pathIn(folder_, "missing.swf"), true, 0, true));
  // A folder is no movie, even though the path exists.
  EXPECT_FALSE(reader.openFile(PathString(folder_.string()), true, 0, true));
  SwfFileReader fileReader;
  EXPECT_FALSE(fileReader.openHeader(pathIn(folder_, "missing.swf"), true));
}

TEST_F(SwfReaderFiles, TheSummaryKeepsBackgroundAndLabelsAndCarriesTheRestAsBytes) {
  writeBoth(representativeMovies().at(0).bytes);
  for (const PathString& path : {plain_, packed_}) {
    SwfReader reader;
    ASSERT_TRUE(reader.openSummary(path));
    EXPECT_EQ(reader.wasCompressed(), path == packed_);
    auto tags = reader.takeTags();
    ASSERT_FALSE(tags.empty());
    int objects = 0;
    for (const auto& tag : tags) {
      const uint16_t code = tag->tagCode();
      // Only these two kinds become objects of their own class; the others stay RawTag, which the
      // casts tell apart.
      if (code == TagCode::SetBackgroundColor || code == TagCode::FrameLabel) {
        EXPECT_EQ(dynamic_cast<RawTag*>(tag.get()), nullptr);
        ++objects;
      } else {
        EXPECT_NE(dynamic_cast<RawTag*>(tag.get()), nullptr) << code;
      }
    }
    // Guards the loop above: without a count, it would also pass for a list in which neither kind
    // appears.
    EXPECT_EQ(objects, 2);
    EXPECT_EQ(tags.back()->tagCode(), TagCode::End);

    SwfReader full;
    ASSERT_TRUE(full.openFile(path, true, 0, true));
    // Tags kept as raw bytes must write the same data as fully parsed ones, so a summary can stand
    // in when the tags are only passed on.
    EXPECT_EQ(written(tags, reader.version()), written(full.takeTags(), full.version()));
    EXPECT_FALSE(temp_.inflatedMovie().exists());
  }
}

TEST_F(SwfReaderFiles, TheFileReaderReadsTheHeaderThenOneTagAtATime) {
  // Version 5 instead of the default 6, so that the version checks below cannot pass on a fixed
  // value.
  writeBoth(smallMovie(5));
  keepArtifact(plain_.str());
  for (const PathString& path : {plain_, packed_}) {
    SCOPED_TRACE(path.str());
    {
      SwfFileReader reader;
      ASSERT_TRUE(reader.openHeader(path, true));
      EXPECT_EQ(reader.wasCompressed(), path == packed_);
      EXPECT_EQ(reader.fileVersion(), 5);
      EXPECT_EQ(reader.version(), 5);
      EXPECT_EQ(reader.fileLength(), 44u);
      // The size after inflating, so the packed file gives 44 as well.
      EXPECT_EQ(reader.fileSize(), 44u);
      EXPECT_FLOAT_EQ(reader.frameRate(), 12.0f);
      EXPECT_EQ(reader.frameCounter(), 2) << "starts at the header's frame count";
      int32_t width = 0;
      int32_t height = 0;
      reader.frameSize(width, height);
      EXPECT_EQ(width, 1200);
      EXPECT_EQ(height, 1200);
      EXPECT_EQ(temp_.inflatedMovie().exists(), path == packed_) << "the plain copy stays until close";

      std::vector<std::unique_ptr<SwfTag>> tags;
      while (auto tag = reader.readTag()) tags.push_back(std::move(tag));
      EXPECT_EQ(codes(tags), "9 43 1 26 1 0");
      // The colour bytes 10 20 30 come out with the first one lowest, as 0x302010.
      EXPECT_EQ(dynamic_cast<SetBackgroundColorTag&>(*tags[0]).getColor(), 0x302010u);
      EXPECT_EQ(dynamic_cast<FrameLabelTag&>(*tags[1]).label(), "abcd");
      // The counter went on from the header's 2, and the two ShowFrame tags bring it to 4.
      // SwfReader counts the same movie from 0 and ends at 2.
      EXPECT_EQ(reader.frameCounter(), 4);
      reader.close();
      EXPECT_FALSE(temp_.inflatedMovie().exists());
      // After close() a read gives null, the same answer as at the end of the file, so a reading
      // loop simply stops.
      EXPECT_EQ(reader.readTag(), nullptr);
    }
    {
      // Destroyed without close.
      SwfFileReader reader;
      ASSERT_TRUE(reader.openHeader(path, true));
    }
    // The destructor has to remove the inflated copy as close() does.
    EXPECT_FALSE(temp_.inflatedMovie().exists());
  }
}

TEST_F(SwfReaderFiles, TheFileReaderStopsAtTheEndOfTheFile) {
  // The header promises more than the file holds, and the last tag is cut short.
  std::vector<uint8_t> movie = smallMovie();
  // 37 of 44 bytes remain. PlaceObject2 starts at 33, so its header and two of its five body bytes
  // are left, and the tag is still delivered.
  movie.resize(movie.size() - 7);
  writeBytes(plain_, movie);
  SwfFileReader reader;
  ASSERT_TRUE(reader.openHeader(plain_, true));
  std::vector<std::unique_ptr<SwfTag>> tags;
  while (auto tag = reader.readTag()) tags.push_back(std::move(tag));
  EXPECT_EQ(codes(tags), "9 43 1 26");

  // A file that ends inside the frame rectangle has no header.
  writeBytes(plain_, std::vector<uint8_t>(movie.begin(), movie.begin() + 12));
  // Twelve bytes hold the first eight and four of the seven rectangle bytes. The same reader is
  // opened a second time here.
  EXPECT_FALSE(reader.openHeader(plain_, true));
}

TEST(SwfInspection, FindMaxIdsLooksAtDefinitionsPlacementsAndInitScripts) {
  auto shape = [](uint16_t id) {
    auto tag = std::make_unique<DefineShapeTag>();
    tag->setId(id);
    return tag;
  };
  auto placement = [](uint16_t id, uint16_t depth) {
    auto tag = std::make_unique<PlaceObject2Tag>();
    tag->setCharacter(id);
    tag->depth = depth;
    return tag;
  };
  auto init = [](uint16_t id) {
    auto tag = std::make_unique<DoInitActionTag>();
    tag->setSpriteId(id);
    return tag;
  };
  struct Case {
    const char* name;
    // A function instead of a list, because a vector of unique_ptr cannot be copied out of the
    // const table; each call builds new tags.
    std::function<std::vector<std::unique_ptr<SwfTag>>()> tags;
    uint16_t id;
    uint16_t depth;
  };
  // In the second row the highest id, 12, comes from the init script and the depth from the
  // placement. A depth of 0xFFFF is skipped, so 5 wins although 0xFFFF is larger.
  const Case cases[] = {
      {"none", [] { return std::vector<std::unique_ptr<SwfTag>>(); }, 0, 0},
      {"shape, placement and init script",
       [&] {
         std::vector<std::unique_ptr<SwfTag>> tags;
         tags.push_back(shape(7));
         tags.push_back(placement(9, 3));
         tags.push_back(init(12));
         return tags;
       },
       12, 3},
      {"depth 0xFFFF is no layer",
       [&] {
         std::vector<std::unique_ptr<SwfTag>> tags;
         tags.push_back(placement(2, 5));
         tags.push_back(placement(1, 0xFFFF));
         return tags;
       },
       2, 5},
      {"references are no definitions",
       [&] {
         std::vector<std::unique_ptr<SwfTag>> tags;
         tags.push_back(shape(4));
         tags.push_back(std::make_unique<FrameLabelTag>("x"));
         tags.push_back(std::make_unique<RawTag>(TagCode::DefineButtonCxform, 0));
         return tags;
       },
       4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto tags = c.tags();
    // Starts at 99 so that the empty list has to overwrite both values with 0, not just leave them
    // alone.
    uint16_t id = 99;
    uint16_t depth = 99;
    findMaxIds(tags, id, depth);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(depth, c.depth);
  }
}

TEST(SwfInspection, ShiftAllIdsMovesEveryTag) {
  SwfReader reader;
  ASSERT_TRUE(reader.parseMemory(representativeMovies().at(0).bytes, true, 0, true));
  uint16_t id = 0;
  uint16_t depth = 0;
  findMaxIds(reader.tags(), id, depth);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(depth, 6);
  // Adds 100 to the ids and 10 to the depths, which takes the maxima from 7 to 107 and from 6 to
  // 16.
  shiftAllIds(reader.tags(), 100, 10, 0);
  findMaxIds(reader.tags(), id, depth);
  EXPECT_EQ(id, 107);
  EXPECT_EQ(depth, 16);
  reader.clearTags(true);
}

TEST_F(SwfReaderFiles, BackgroundColourAndHeaderInfo) {
  writeBoth(smallMovie());
  for (const PathString& path : {plain_, packed_}) {
    SCOPED_TRACE(path.str());
    EXPECT_EQ(readSwfBackgroundColor(path), 0x302010u);
    int32_t width = 0;
    int32_t height = 0;
    float rate = 0;
    uint8_t version = 0;
    uint16_t frames = 0;
    bool compressed = false;
    ASSERT_TRUE(readSwfHeaderInfo(path, &width, &height, &rate, &version, &frames, &compressed));
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 1200);
    EXPECT_FLOAT_EQ(rate, 12.0f);
    EXPECT_EQ(version, 6);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(compressed, path == packed_);
    // Each output is optional: with null for all of them, the call only tells whether the header
    // can be read.
    EXPECT_TRUE(readSwfHeaderInfo(path, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(temp_.inflatedMovie().exists());
  }

  // Without a background tag the colour is 0, also for a movie without End.
  std::vector<uint8_t> bare = smallMovie();
  // Removes the five bytes of SetBackgroundColor, offsets 19 to 23. The length field still says
  // 44, so the search must also cope with a file shorter than its header claims.
  bare.erase(bare.begin() + 19, bare.begin() + 24);
  writeBytes(plain_, bare);
  EXPECT_EQ(readSwfBackgroundColor(plain_), 0u);
  // Drops the two bytes of the End tag.
  bare.resize(bare.size() - 2);
  writeBytes(plain_, bare);
  EXPECT_EQ(readSwfBackgroundColor(plain_), 0u);

  const PathString missing = pathIn(folder_, "missing.swf");
  // A missing file gives 0 too, the same as a movie without the tag; of these two functions,
  // readSwfHeaderInfo() is the one that reports the failure.
  EXPECT_EQ(readSwfBackgroundColor(missing), 0u);
  EXPECT_FALSE(readSwfHeaderInfo(missing, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

namespace {

// A one-frame movie holding the given tags before its ShowFrame.
std::vector<uint8_t> movieWithTags(const std::string& tagsHex) {
  std::vector<uint8_t> movie =
      bytesFromHex("46 57 53 06 00 00 00 00 60 00 25 80 00 25 80 00 0c 01 00 " + tagsHex + " 40 00 00 00");
  const uint32_t length = static_cast<uint32_t>(movie.size());
  // The header above holds zeros for the length, filled in here lowest byte first once the size is
  // known. With the background tag alone it is 19 + 5 + 4 = 28, stored as 1c 00 00 00.
  for (int i = 0; i < 4; ++i) movie[4 + i] = static_cast<uint8_t>(length >> (8 * i));
  return movie;
}

}  // namespace

TEST_F(SwfReaderFiles, SoundIsFoundAtTheTopAndInsideSprites) {
  struct Case {
    const char* name;
    const char* tags;
    bool sound;
  };
  // The sprite rows carry tags of their own after the id and the frame count. The last row has
  // StartSound only in there, so it is found only if the search goes into the sprite body.
  const Case cases[] = {
      {"background only", "43 02 10 20 30", false},
      {"a sprite without sound", "c8 09 02 00 01 00 40 00 00 00", false},
      {"DefineSound", "87 03 01 00 00 00 00 00 00", true},
      {"StartSound", "c3 03 01 00 00", true},
      {"SoundStreamHead2", "44 0b 00 00 00 00", true},
      {"StartSound inside a sprite", "cd 09 02 00 01 00 c3 03 01 00 00 40 00 00 00", true},
  };
  for (const Case& c : cases) {
    writeBoth(movieWithTags(c.tags));
    // The answer must not depend on compression, so each row runs on both files.
    for (const PathString& path : {plain_, packed_}) {
      SCOPED_TRACE(std::string(c.name) + " in " + path.str());
      EXPECT_EQ(readSwfHasSound(path), c.sound);
    }
  }
  // What cannot be read keeps its sound.
  EXPECT_TRUE(readSwfHasSound(pathIn(folder_, "missing.swf")));
}
