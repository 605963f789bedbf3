/*
 * Builds control tags, such as labels, asset lists, passwords and video data, and compares what
 * they write with fixed hex text. A shared table gives a builder, a movie version and the expected
 * bytes for each case; every row is written, and those marked for it are also read back. Other
 * tests feed hand-made bytes to a single tag or to the parser to pin down the version rule for
 * labels, counts larger than their body, cut-off video data and the renumbering of ids. The last
 * test joins tags into a whole movie, whose header is written twice because it must hold the final
 * file length, and reads it back from disk.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SwfRecordTestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineVideoStreamTag.h"
#include "swf/EnableDebugger2Tag.h"
#include "swf/EnableDebuggerTag.h"
#include "swf/ExportAssetsTag.h"
#include "swf/FrameLabelTag.h"
#include "swf/ImportAssetsTag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfHeader.h"
#include "swf/VideoFrameTag.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Parses tag bytes (headers included) as a movie body of the given version would be.
std::unique_ptr<SwfTag> videoFrame(uint16_t stream, uint16_t frame, const std::vector<uint8_t>& data) {
  auto tag = std::make_unique<VideoFrameTag>();
  tag->setStreamId(stream);
  tag->setFrameNumber(frame);
  // Empty data leaves the tag without a buffer, the same state that reading a four-byte body
  // gives.
  if (!data.empty()) {
    // The buffer is made with version 4 whatever the movie's version is, matching the version that
    // a read frame's data has.
    auto buffer = std::make_unique<SwfOutputBuffer>(4);
    buffer->appendBytes(data);
    tag->setData(std::move(buffer));
  }
  return tag;
}

std::unique_ptr<SwfTag> frameLabel(const char* label, uint8_t anchor) {
  // The anchor is stored without regard to the version. Whether it is written is decided later, by
  // the version of the output buffer.
  auto tag = std::make_unique<FrameLabelTag>(label);
  tag->setNamedAnchor(anchor);
  return tag;
}

std::unique_ptr<SwfTag> exportAssets() {
  // The second argument is the position to insert at; 0 and then 1 keep the entries in the order
  // they are added.
  auto tag = std::make_unique<ExportAssetsTag>();
  tag->addAsset(std::make_unique<AssetEntry>(1, "a"), 0);
  tag->addAsset(std::make_unique<AssetEntry>(2, "bc"), 1);
  return tag;
}

std::unique_ptr<SwfTag> importAssets() {
  auto tag = std::make_unique<ImportAssetsTag>();
  tag->setUrl("u.swf");
  tag->addAsset(std::make_unique<AssetEntry>(7, "x"));
  return tag;
}

std::unique_ptr<SwfTag> videoStream() {
  // The six values all differ, so two swapped fields would show in the bytes. 320 is 0x0140,
  // written low byte first as 40 01, and 240 is f0 00.
  auto tag = std::make_unique<DefineVideoStreamTag>();
  tag->setId(3);
  tag->setFrameCount(10);
  tag->setSize(320, 240);
  tag->setVideoFlags(1);
  tag->setCodecId(2);
  return tag;
}

std::unique_ptr<SwfTag> debugger2() {
  auto tag = std::make_unique<EnableDebugger2Tag>();
  // Two different bytes make the order visible: 0x1234 is written as 34 12, ahead of the password.
  tag->setReserved(0x1234);
  tag->setPassword("ab");
  return tag;
}

std::unique_ptr<SwfTag> debugger() {
  auto tag = std::make_unique<EnableDebuggerTag>();
  tag->setPassword("abc");
  return tag;
}

// The version is used both for writing and for reading back, so a row describes one tag in one
// kind of movie.
struct ControlTagCase {
  const char* name;
  std::function<std::unique_ptr<SwfTag>()> build;
  uint8_t version;
  std::string bytes;
  // Whether reading the bytes and writing again gives the same bytes. Not so where the
  // version drops a field the built tag has.
  bool readsBack = true;
};

std::string longVideoFrame() {
  // 0x0f7f is 61 * 64 + 63, and 63 announces the 32-bit length that follows. 0x68 = 104 covers the
  // stream id and frame number, 4 bytes, and 100 bytes of data.
  std::string text = "7f 0f 68 00 00 00 03 00 05 00";  // long header: 104-byte body
  for (int i = 0; i < 100; ++i) text += " 5a";
  return text;
}

// The label rows show the version rule in the length bits: "intro" and its zero byte make 6, so
// version 5 gives c6, and the anchor byte in version 6 makes it 7, hence c7. An empty label in
// version 6 still takes two bytes, its end and the anchor.
const std::vector<ControlTagCase>& controlTagCases() {
  static const std::vector<ControlTagCase> cases = {
      {"SetBackgroundColor", [] { return std::make_unique<SetBackgroundColorTag>(255, 128, 0); }, 6,
       "43 02 ff 80 00"},
      {"FrameLabelV5", [] { return frameLabel("intro", 0); }, 5, "c6 0a 69 6e 74 72 6f 00"},
      {"FrameLabelV6", [] { return frameLabel("intro", 0); }, 6, "c7 0a 69 6e 74 72 6f 00 00"},
      {"FrameLabelAnchorV6", [] { return frameLabel("intro", 1); }, 6, "c7 0a 69 6e 74 72 6f 00 01"},
      {"FrameLabelAnchorDroppedV5", [] { return frameLabel("intro", 1); }, 5, "c6 0a 69 6e 74 72 6f 00",
       false},
      {"FrameLabelEmpty", [] { return std::make_unique<FrameLabelTag>(); }, 6, "c2 0a 00 00"},
      {"EnableDebugger", debugger, 6, "84 0e 61 62 63 00"},
      {"EnableDebugger2", debugger2, 6, "05 10 34 12 61 62 00"},
      {"ExportAssets", exportAssets, 6, "0b 0e 02 00 01 00 61 00 02 00 62 63 00"},
      {"ExportAssetsEmpty", [] { return std::make_unique<ExportAssetsTag>(); }, 6, "02 0e 00 00"},
      {"ImportAssets", importAssets, 6, "4c 0e 75 2e 73 77 66 00 01 00 07 00 78 00"},
      {"DefineVideoStream", videoStream, 6, "0a 0f 03 00 0a 00 40 01 f0 00 01 02"},
      {"VideoFrame",
       [] {
         return videoFrame(3, 5, {0xAA, 0xBB});
       },
       6, "46 0f 03 00 05 00 aa bb"},
      {"VideoFrameWithoutData", [] { return videoFrame(3, 5, {}); }, 6, "44 0f 03 00 05 00"},
      {"VideoFrameLong", [] { return videoFrame(3, 5, std::vector<uint8_t>(100, 0x5A)); }, 6,
       longVideoFrame()},
  };
  return cases;
}

}  // namespace

TEST(ControlTags, WriteAndReadBackByteForByte) {
  for (const ControlTagCase& c : controlTagCases()) {
    SCOPED_TRACE(c.name);
    const auto built = c.build();
    EXPECT_EQ(writtenTag(*built, c.version), c.bytes);
    // The version 5 row with an anchor is checked for writing only: its bytes hold no anchor, so a
    // tag read from them can't equal the one that was built.
    if (!c.readsBack) continue;

    expectReadsBackAs(*built, c.bytes, c.version);
  }
}

TEST(ControlTags, ReadFieldsMatchTheFormat) {
  // All six tags are parsed as version 6, which the label needs for its anchor byte to be read.
  auto tags = parsedTags(bytesFromHex("43 02 ff 80 00"
                                      " c7 0a 69 6e 74 72 6f 00 01"
                                      " 05 10 34 12 61 62 00"
                                      " 4c 0e 75 2e 73 77 66 00 01 00 07 00 78 00"
                                      " 0a 0f 03 00 0a 00 40 01 f0 00 01 02"
                                      " 46 0f 03 00 05 00 aa bb"),
                         6);
  ASSERT_EQ(tags.size(), 6u);

  const auto& background = dynamic_cast<SetBackgroundColorTag&>(*tags[0]);
  // Red is in the lowest byte: 255 + 128 * 256 + 0 * 65536 = 33023. The next check uses three
  // different values to fix the order of all the channels.
  EXPECT_EQ(background.getColor(), 33023u);
  EXPECT_EQ(SetBackgroundColorTag(0x10, 0x20, 0x30).getColor(), 0x302010u);

  const auto& label = dynamic_cast<FrameLabelTag&>(*tags[1]);
  EXPECT_EQ(label.label(), "intro");
  EXPECT_EQ(label.namedAnchor(), 1);

  const auto& debug = dynamic_cast<EnableDebugger2Tag&>(*tags[2]);
  EXPECT_EQ(debug.reserved(), 0x1234);
  EXPECT_EQ(debug.password(), "ab");

  const auto& imports = dynamic_cast<ImportAssetsTag&>(*tags[3]);
  EXPECT_EQ(imports.url(), "u.swf");
  ASSERT_EQ(imports.assets().size(), 1u);
  EXPECT_EQ(imports.assets()[0]->characterId, 7);
  EXPECT_EQ(imports.assets()[0]->name, "x");

  const auto& stream = dynamic_cast<DefineVideoStreamTag&>(*tags[4]);
  EXPECT_EQ((std::vector<int>{stream.getId(), stream.frameCount(), stream.width(), stream.height(),
                              stream.videoFlags(), stream.codecId()}),
            (std::vector<int>{3, 10, 320, 240, 1, 2}));

  const auto& frame = dynamic_cast<VideoFrameTag&>(*tags[5]);
  EXPECT_EQ(frame.streamId(), 3);
  EXPECT_EQ(frame.frameNumber(), 5);
  // The stream id and the frame number count as part of the body: 2 + 2 + 2 data bytes.
  EXPECT_EQ(frame.bodyLength(), 6u);
  ASSERT_NE(frame.data(), nullptr);
  EXPECT_EQ(hex(frame.data()->bytes()), "aa bb");
  // The data buffer has its own version 4, although the movie is read as version 6.
  EXPECT_EQ(frame.data()->version(), 4);
}

TEST(ControlTags, FrameLabelReadsTheAnchorOnlyFromVersion6) {
  // In a version-5 movie the byte after the label is not the tag's: it stays unread.
  SwfReader reader;
  // The same seven bytes are read twice and only the version changes. Version 5 takes five letters
  // and the zero byte, 6 in all; version 6 takes the anchor as well, which makes 7.
  loadReader(reader, bytesFromHex("69 6e 74 72 6f 00 01"), 5);
  FrameLabelTag label;
  EXPECT_EQ(label.read(reader), 6u);
  EXPECT_EQ(label.namedAnchor(), 0);

  loadReader(reader, bytesFromHex("69 6e 74 72 6f 00 01"), 6);
  EXPECT_EQ(label.read(reader), 7u);
  EXPECT_EQ(label.label(), "intro");  // read again, not appended
  EXPECT_EQ(label.namedAnchor(), 1);
}

TEST(ControlTags, VideoFrameOfFourBytesHasNoData) {
  auto tags = parsedTags(bytesFromHex("44 0f 03 00 05 00"), 6);
  ASSERT_EQ(tags.size(), 1u);
  auto& frame = dynamic_cast<VideoFrameTag&>(*tags[0]);
  // No data means a null pointer, not an empty buffer, so code that uses data() has to check for
  // it. Writing accepts the null and gives the same four-byte body again.
  EXPECT_EQ(frame.data(), nullptr);
  EXPECT_EQ(writtenTag(frame, 6), "44 0f 03 00 05 00");
}

TEST(ControlTags, ExportAssetsInsertsBeforeTheIndexOrAppends) {
  ExportAssetsTag tag;
  // The list grows as first; second, first; second, first, end; second, middle, first, end. Index
  // 99 lies past the end and therefore appends, and the null entry is ignored.
  tag.addAsset(std::make_unique<AssetEntry>(1, "first"), 0);
  tag.addAsset(std::make_unique<AssetEntry>(2, "second"), 0);
  tag.addAsset(std::make_unique<AssetEntry>(3, "end"), 99);
  tag.addAsset(std::make_unique<AssetEntry>(4, "middle"), 1);
  tag.addAsset(nullptr, 0);
  std::vector<std::string> names;
  for (const auto& asset : tag.assets()) names.push_back(asset->name);
  EXPECT_EQ(names, (std::vector<std::string>{"second", "middle", "first", "end"}));
}

TEST(ControlTags, RenumberingMovesCharacterReferencesOnly) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<SwfTag>()> build;
    std::string shifted;
  };
  // Ids move by 10: the exports 1 and 2 become 0b and 0c, the import 7 becomes 0x11, and the
  // stream 3 becomes 0d. A video frame follows its stream's id, but its frame number 5 stays. Tags
  // without character ids keep their bytes.
  const Case cases[] = {
      {"SetBackgroundColor", [] { return std::make_unique<SetBackgroundColorTag>(255, 128, 0); },
       "43 02 ff 80 00"},
      {"FrameLabel", [] { return frameLabel("intro", 0); }, "c7 0a 69 6e 74 72 6f 00 00"},
      {"EnableDebugger2", debugger2, "05 10 34 12 61 62 00"},
      {"ExportAssets", exportAssets, "0b 0e 02 00 0b 00 61 00 0c 00 62 63 00"},
      {"ImportAssets", importAssets, "4c 0e 75 2e 73 77 66 00 01 00 11 00 78 00"},
      {"DefineVideoStream", videoStream, "0a 0f 0d 00 0a 00 40 01 f0 00 01 02"},
      {"VideoFrame", [] { return videoFrame(3, 5, {0xAA}); }, "45 0f 0d 00 05 00 aa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tag = c.build();
    // Three different offsets, none of them 0, so using the depth or frame offset by mistake would
    // give other bytes.
    tag->shiftIds(10, 20, 30);
    EXPECT_EQ(writtenTag(*tag, 6), c.shifted);
  }
}

TEST(ControlTags, AssetCountsFromFilesAreBoundedByTheBody) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> names;
  };
  // The count ff ff promises 65535 entries, but the length in the header sets the limit. In the
  // first row the 6 body bytes are the count and one entry of 4. A name cut off before its zero
  // byte is kept as far as it goes, and an import whose URL fills the body has no count and no
  // entries.
  const Case cases[] = {
      {"ExportClaims65535", "06 0e ff ff 01 00 61 00", {"a"}},
      {"ExportClaims65535NoEntries", "02 0e ff ff", {}},
      {"ExportCutInsideAnEntry", "09 0e ff ff 01 00 61 00 02 00 62", {"a", "b"}},
      {"ExportOddByte", "05 0e ff ff 01 00 61", {"a"}},
      {"ImportClaims65535", "4c 0e 75 00 ff ff 01 00 61 00 02 00 62 00", {"a", "b"}},
      {"ImportWithoutCount", "46 0e 75 2e 73 77 66 00", {}},
      // The body ends before the movie does: entries stop at the body's end.
      {"ExportBodyShorterThanData", "06 0e ff ff 01 00 61 00 02 00 62 00", {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tags = parsedTags(bytesFromHex(c.bytes), 6);
    // At least one tag, not exactly one: in the last row the bytes after the body are left for the
    // parser and may form another tag.
    ASSERT_GE(tags.size(), 1u);
    // The two classes are told apart by the casts. Starting from null separates a tag of neither
    // class from a tag with an empty list, which some rows expect.
    const AssetEntry::List* assets = nullptr;
    if (auto* exports = dynamic_cast<ExportAssetsTag*>(tags[0].get())) assets = &exports->assets();
    if (auto* imports = dynamic_cast<ImportAssetsTag*>(tags[0].get())) assets = &imports->assets();
    ASSERT_NE(assets, nullptr);
    std::vector<std::string> names;
    for (const auto& asset : *assets) names.push_back(asset->name);
    EXPECT_EQ(names, c.names);
  }
}

TEST(ControlTags, ReadingReplacesWhatTheTagHeld) {
  ImportAssetsTag imports;
  imports.setUrl("old.swf");
  imports.addAsset(std::make_unique<AssetEntry>(9, "old"));
  SwfReader reader;
  // A body without a header: the URL "n", a count of 1, then id 2 with the name "b". The old URL
  // and the old entry must both be gone after the read.
  loadReader(reader, bytesFromHex("6e 00 01 00 02 00 62 00"), 6);
  imports.read(reader);
  EXPECT_EQ(imports.url(), "n");
  ASSERT_EQ(imports.assets().size(), 1u);
  EXPECT_EQ(imports.assets()[0]->name, "b");

  auto exports = exportAssets();
  loadReader(reader, bytesFromHex("01 00 05 00 7a 00"), 6);
  exports->read(reader);
  // Writing shows the replacement as well: the count and one entry give a body of 6 bytes, with
  // nothing left of the two earlier entries.
  EXPECT_EQ(writtenTag(*exports, 6), "06 0e 01 00 05 00 7a 00");
}

TEST(ControlTags, TruncatedVideoFrameKeepsOnlyWhatIsThere) {
  // The header claims 100 bytes; the file ends after 8.
  auto tags = parsedTags(bytesFromHex("7f 0f 64 00 00 00 03 00 05 00 01 02 03 04"), 6);
  ASSERT_EQ(tags.size(), 1u);
  auto& frame = dynamic_cast<VideoFrameTag&>(*tags[0]);
  ASSERT_NE(frame.data(), nullptr);
  EXPECT_EQ(hex(frame.data()->bytes()), "01 02 03 04");

  // A tag told of a huge body allocates only what the reader holds.
  VideoFrameTag huge(0xFFFFFFF0u);
  SwfReader reader;
  loadReader(reader, bytesFromHex("03 00 05 00 aa"), 6);
  // The result is the number of bytes really read, 4 for the fields and 1 of data, not the length
  // the tag was given.
  EXPECT_EQ(huge.read(reader), 5u);
  ASSERT_NE(huge.data(), nullptr);
  EXPECT_EQ(hex(huge.data()->bytes()), "aa");
}

TEST(ControlTags, MovieOfControlTagsParsesIndependently) {
  // The tags go into a buffer of their own, because the header in front of them needs to know
  // their total size.
  SwfOutputBuffer tags(6);
  SetBackgroundColorTag(255, 128, 0).write(tags);
  FrameLabelTag("intro").write(tags);
  debugger2()->write(tags);
  exportAssets()->write(tags);
  videoStream()->write(tags);
  videoFrame(3, 0, {0x00, 0x00})->write(tags);
  // ShowFrame completes the single frame that the header announces, and End closes the tag list,
  // so it has to come last.
  ShowFrameTag().write(tags);
  EndTag().write(tags);

  SwfHeader header;
  header.set(0, 0, 5500, 4000, 12.0f, 6);
  header.setFrameCount(1);
  // The first write serves only to measure the header. The file length is a field of fixed size,
  // so filling it in doesn't change the header's size, and the sum with the tags stays right for
  // the second write.
  SwfOutputBuffer probe(6);
  header.write(probe);
  header.setFileLength(probe.size() + tags.size());
  SwfOutputBuffer movie(6);
  header.write(movie);
  movie.append(tags);
  const auto path = writeArtifact("controls.swf", movie.bytes());

  // The movie is read from the saved file, so the test covers the bytes on disk and not just the
  // buffer in memory.
  const auto read = readFileBytes(path);
  SwfReader reader;
  ASSERT_TRUE(reader.parseMemory(read, true, 0, true));
  auto parsed = reader.takeTags();
  // Six content tags plus ShowFrame and End: the parser keeps the End tag in its list too.
  ASSERT_EQ(parsed.size(), 8u);
  EXPECT_EQ(dynamic_cast<SetBackgroundColorTag&>(*parsed[0]).getColor(), 33023u);
  EXPECT_EQ(dynamic_cast<FrameLabelTag&>(*parsed[1]).label(), "intro");
}
