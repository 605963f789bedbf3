/*
 * Writes small movies through SwfFileWriter and checks the files, the returned byte counts and
 * what remains on disk. Most tests set a header, open a target, add tags and close, in that order;
 * writeMovie does this around a callback and parse() reads the bytes back. A result of 0 from
 * addTag or close means that nothing was written or the movie failed. Several tests depend on the
 * target appearing only when close() succeeds, so failed or abandoned movies leave the folder as
 * it was. The first tests cover the header record alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SwfRecordTestSupport.h"
#include "support/FileSizeLimit.h"
#include "swf/BodylessTags.h"
#include "swf/ClipActionRecord.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RawTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfHeader.h"
#include "swf/SwfReader.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The body is taken as given, without a check that it suits the code, so tests can build tags with
// made-up contents.
std::unique_ptr<SwfTag> raw(uint16_t code, const std::vector<uint8_t>& body) {
  auto tag = std::make_unique<RawTag>(code, 0);
  tag->setBody(body);
  return tag;
}

std::unique_ptr<SwfTag> frameLabel(const std::string& label) {
  std::vector<uint8_t> body(label.begin(), label.end());
  // The terminator counts towards the size: "Start" gives a body of six bytes and, with the
  // two-byte tag header, a tag of eight.
  body.push_back(0);
  return raw(TagCode::FrameLabel, body);
}

std::unique_ptr<SwfTag> showFrame() {
  return std::make_unique<ShowFrameTag>();
}
std::unique_ptr<SwfTag> end() {
  return std::make_unique<EndTag>();
}

PathString pathIn(const fs::path& folder, const std::string& name) {
  return PathString((folder / name).string());
}

// Opens a movie in a fresh scratch folder, lets the test add its tags and closes it. The
// file stays as an artifact.
struct Written {
  fs::path path;
  // The result of close(): the file length, or 0 if the movie failed.
  uint32_t closed = 0;
  std::vector<uint8_t> bytes;
};

Written writeMovie(SwfFileWriter& writer, const std::function<void(SwfFileWriter&)>& addTags,
                   const std::string& name = "movie.swf") {
  Written result;
  result.path = scratchFolder() / name;
  // Opens without permission to replace. A failure is recorded, but the function goes on and
  // returns empty or zero results.
  EXPECT_TRUE(writer.open(PathString(result.path.string()), false));
  addTags(writer);
  result.closed = writer.close();
  // Read only after close(), because the target does not hold the new movie before that.
  result.bytes = readFileBytes(result.path);
  if (!result.bytes.empty()) keepArtifact(result.path);
  return result;
}

// Parses a written movie with the program's own reader.
struct Parsed {
  SwfHeader header;
  std::vector<std::unique_ptr<SwfTag>> tags;
};

Parsed parse(const std::vector<uint8_t>& bytes) {
  SwfReader reader;
  // The header and tags are moved into the result, so they outlive the local reader.
  EXPECT_TRUE(reader.parseMemory(bytes, true, 0, true));
  Parsed parsed;
  parsed.header = reader.header();
  parsed.tags = reader.takeTags();
  return parsed;
}

// Joins the tag codes with spaces, so the order of a whole movie can be compared as one string.
std::string codes(const std::vector<std::unique_ptr<SwfTag>>& tags) {
  std::string text;
  for (const auto& tag : tags) text += (text.empty() ? "" : " ") + std::to_string(tag->tagCode());
  return text;
}

// A ShowFrame that notes its deletion.
class TrackedShowFrame : public ShowFrameTag {
 public:
  // Keeps a reference, so the flag must outlive the tag.
  explicit TrackedShowFrame(bool& deleted) : deleted_(deleted) {}
  ~TrackedShowFrame() override { deleted_ = true; }

 private:
  bool& deleted_;
};

}  // namespace

TEST(SwfHeader, WritesTheLayoutAndReadsItBack) {
  SwfHeader header;
  header.set(0, 0, 11000, 8000, 12.5f, 6);
  header.setFileLength(1000);
  header.setFrameCount(3);
  SwfOutputBuffer buffer;
  EXPECT_EQ(header.write(buffer), 1u);
  // The rectangle starts at byte 8 with a five-bit width. 11000 needs 14 bits and a sign, so the
  // width is 15, and 5 + 4 * 15 = 65 bits fill nine bytes. With eight bytes before it, two for the
  // rate and two for the frame count, the header has 21.
  EXPECT_EQ(hex(buffer.bytes()), "46 57 53 06 e8 03 00 00 78 00 05 5f 00 00 0f a0 00 80 0c 03 00");

  SwfReader reader;
  loadReader(reader, buffer.bytes());
  SwfHeader back;
  EXPECT_EQ(back.read(reader, true), 21u);
  EXPECT_EQ(back.version, 6);
  EXPECT_EQ(back.fileLength, 1000u);
  EXPECT_EQ(back.frameWidth(), 11000);
  EXPECT_EQ(back.frameHeight(), 8000);
  EXPECT_EQ(back.frameRate, 12.5f);
  EXPECT_EQ(back.frameCount, 3);

  // Without the signature check the reader stands on the file length.
  reader.seek(4);
  SwfHeader unsigned_;
  EXPECT_EQ(unsigned_.read(reader, false), 17u);
  EXPECT_EQ(unsigned_.version, 4) << "the version is not read then";
  EXPECT_EQ(unsigned_.frameCount, 3);

  SwfReader wrong;
  // The third letter is wrong. Reading returns 0 and leaves the file length unset.
  loadReader(wrong, bytesFromHex("46 57 58 06 e8 03 00 00"));
  SwfHeader untouched;
  EXPECT_EQ(untouched.read(wrong, true), 0u);
  EXPECT_EQ(untouched.fileLength, 0u);
}

TEST(SwfHeader, FrameRateIsEightDotEightFractionFirst) {
  struct Case {
    float rate;
    const char* bytes;
  };
  // The first byte holds 256ths and the second whole frames. For 29.97 the fraction 0.97 * 256 =
  // 248.32 is cut to 248, or f8, and 29 is 1d; it reads back as 29.96875.
  for (const Case& c : {Case{12.5f, "80 0c"}, Case{30.0f, "00 1e"}, Case{12.0f, "00 0c"},
                        Case{0.25f, "40 00"}, Case{29.97f, "f8 1d"}}) {
    SwfHeader header;
    header.set(0, 0, 0, 0, c.rate, 4);
    SwfOutputBuffer buffer;
    header.write(buffer);
    const std::string written = hex(buffer.bytes());
    // The last four bytes take eleven characters with their spaces. The first five of these are
    // the rate, and the frame count follows.
    EXPECT_EQ(written.substr(written.size() - 11, 5), c.bytes) << c.rate;

    SwfReader reader;
    loadReader(reader, buffer.bytes());
    SwfHeader back;
    back.read(reader, true);
    // The fraction is truncated to 1/256.
    EXPECT_EQ(back.frameRate, std::trunc(c.rate * 256.0f) / 256.0f) << c.rate;
  }
}

TEST(SwfFileWriter, MinimumStageRaisesEachShortSideOnItsOwn) {
  struct Case {
    bool minimumStage;
    int32_t width, height;  // pixels
    int32_t expectedWidth, expectedHeight;
  };
  // Sides are raised separately: 800 by 400 becomes 800 by 480, so the proportions may change.
  // Without the option the stage is written as asked.
  const Case cases[] = {
      {true, 320, 240, 640, 480},  {true, 800, 400, 800, 480},   {true, 500, 600, 640, 600},
      {true, 640, 480, 640, 480},  {true, 1000, 700, 1000, 700}, {false, 320, 240, 320, 240},
      {false, 800, 400, 800, 400},
  };
  for (const Case& c : cases) {
    SwfFileWriter writer(c.minimumStage);
    // The header takes twips, 20 to a pixel.
    writer.setHeader(c.width * 20, c.height * 20, 12.0f, 6);
    const Written movie =
        writeMovie(writer, [](SwfFileWriter& w) { w.addTag(showFrame()), w.addTag(end()); });
    const Parsed parsed = parse(movie.bytes);
    EXPECT_EQ(parsed.header.frameWidth(), c.expectedWidth * 20) << c.width << "x" << c.height;
    EXPECT_EQ(parsed.header.frameHeight(), c.expectedHeight * 20) << c.width << "x" << c.height;
    // What the builders see of the stage stays what they asked for.
    EXPECT_EQ(writer.stageWidth(), c.width * 20);
    EXPECT_EQ(writer.stageHeight(), c.height * 20);
    // One short side is enough to be below the minimum.
    EXPECT_EQ(isBelowMinimumStage(c.width * 20, c.height * 20), c.width < 640 || c.height < 480);
  }
  // The bounds are 640 * 20 = 12800 and 480 * 20 = 9600. A stage exactly that large is not below
  // them.
  EXPECT_TRUE(isBelowMinimumStage(12799, 9600));
  EXPECT_TRUE(isBelowMinimumStage(12800, 9599));
  EXPECT_FALSE(isBelowMinimumStage(12800, 9600));
}

TEST(SwfFileWriter, CloseWritesTheFileLengthAndTheFramesCounted) {
  for (int frames : {0, 1, 3}) {
    SwfFileWriter writer;
    writer.setHeader(4000, 3000, 24.0f, 5);
    std::vector<intptr_t> observed;
    // Observers receive the zero-based number of each frame as it is ended.
    writer.frameObservers.addListener([&](intptr_t frame) { observed.push_back(frame); });
    const Written movie = writeMovie(writer, [&](SwfFileWriter& w) {
      for (int i = 0; i < frames; ++i) EXPECT_EQ(w.addTag(showFrame()), 2u);
      EXPECT_EQ(w.addTag(end()), 2u);
    });
    // close() returns the length that also stands in the header, and both must equal the real size
    // of the file.
    EXPECT_EQ(movie.closed, movie.bytes.size());
    const Parsed parsed = parse(movie.bytes);
    EXPECT_EQ(parsed.header.fileLength, movie.bytes.size());
    EXPECT_EQ(parsed.header.frameCount, frames);
    EXPECT_EQ(parsed.header.version, 5);
    EXPECT_EQ(parsed.header.frameRate, 24.0f);
    EXPECT_EQ(writer.frameCount(), frames);
    // ShowFrame and End have no body and take two bytes each, so three frames give 3 * 2 + 2 = 8
    // bytes after the header.
    EXPECT_EQ(writer.bodyBytes(), 2u * frames + 2u);
    EXPECT_EQ(writer.headerEnd() + writer.bodyBytes(), movie.bytes.size());
    std::vector<intptr_t> expected;
    for (int i = 0; i < frames; ++i) expected.push_back(i);
    EXPECT_EQ(observed, expected);
  }
}

TEST(SwfFileWriter, AThousandByteMovieSaysSoAtOffsetFour) {
  SwfFileWriter writer;
  writer.setHeader(11000, 8000, 12.0f, 6);
  // 21 header bytes + 6 + 969 + ShowFrame + End.
  const Written movie = writeMovie(writer, [](SwfFileWriter& w) {
    // The header's size is known as soon as the file is open, before the first tag.
    EXPECT_EQ(w.headerEnd(), 21u);
    // 968 letters and a terminator make 969 bytes, too many for the short tag header, so six bytes
    // of header come before them.
    w.addTag(frameLabel(std::string(968, 'a')));
    w.addTag(showFrame());
    w.addTag(end());
  });
  ASSERT_EQ(movie.bytes.size(), 1000u);
  EXPECT_EQ(movie.closed, 1000u);
  // 1000 is 0x3e8, stored low byte first. The frame count closes the header at offsets 19 and 20.
  EXPECT_EQ(hex({movie.bytes.begin() + 4, movie.bytes.begin() + 8}), "e8 03 00 00");
  EXPECT_EQ(hex({movie.bytes.begin() + 19, movie.bytes.begin() + 21}), "01 00");
}

TEST(SwfFileWriter, ARepeatedFrameLabelIsDroppedComparingCase) {
  SwfFileWriter writer;
  writer.setHeader(4000, 3000, 12.0f, 6);
  std::vector<uint32_t> results;
  const Written movie = writeMovie(writer, [&](SwfFileWriter& w) {
    for (const char* label : {"Start", "Start", "start", "End", "Start"}) {
      results.push_back(w.addTag(frameLabel(label)));
      w.addTag(showFrame());
    }
    w.addTag(end());
  });
  // A dropped label returns 0. "start" counts as a new label because case matters, and "End" takes
  // 2 + 3 + 1 = 6 bytes.
  EXPECT_EQ(results, (std::vector<uint32_t>{8, 0, 8, 6, 0}));
  EXPECT_EQ(writer.frameLabels(), (std::vector<std::string>{"Start", "start", "End"}));
  // Dropping a label does not drop its frame: the ShowFrame after it is still written, so the
  // codes show two frames in a row.
  EXPECT_EQ(codes(parse(movie.bytes).tags), "43 1 1 43 1 43 1 1 0");
}

TEST(SwfFileWriter, OwnedTagsAreDeletedAndKeptTagsStayTheCallers) {
  SwfFileWriter writer;
  writer.setHeader(4000, 3000, 12.0f, 6);
  bool ownedDeleted = false;
  bool keptDeleted = false;
  // Declared after its flag, so it is destroyed first and the flag still exists when the
  // destructor sets it.
  TrackedShowFrame kept(keptDeleted);
  const Written movie = writeMovie(writer, [&](SwfFileWriter& w) {
    // A tag passed as unique_ptr is destroyed before addTag returns. Callers must not keep a
    // pointer to it.
    EXPECT_EQ(w.addTag(std::make_unique<TrackedShowFrame>(ownedDeleted)), 2u);
    EXPECT_TRUE(ownedDeleted);
    w.addTag(frameLabel("x"));
    auto label = frameLabel("x");
    EXPECT_EQ(w.addTag(*label), 0u) << "a kept duplicate is dropped as well";
    EXPECT_NE(label, nullptr);
    // A tag passed by reference can be added again, and each time counts as a frame. With the
    // owned one that makes three.
    EXPECT_EQ(w.addTag(kept), 2u);
    EXPECT_EQ(w.addTag(kept), 2u);
    EXPECT_FALSE(keptDeleted);
    w.addTag(end());
  });
  EXPECT_EQ(parse(movie.bytes).header.frameCount, 3);
  std::unique_ptr<SwfTag> nothing;
  // A null tag is accepted and answered with 0.
  EXPECT_EQ(writer.addTag(std::move(nothing)), 0u);
}

TEST(SwfFileWriter, ADroppedOwnedTagIsDeletedToo) {
  SwfFileWriter writer;
  // Must be set before the sound tag is added, since the tag is dropped on arrival.
  writer.noSound = true;
  writer.setHeader(4000, 3000, 12.0f, 6);
  bool deleted = false;
  class TrackedSound : public RawTag {
   public:
    explicit TrackedSound(bool& deleted) : RawTag(TagCode::StartSound, 0), deleted_(deleted) {}
    ~TrackedSound() override { deleted_ = true; }

   private:
    bool& deleted_;
  };
  writeMovie(writer, [&](SwfFileWriter& w) {
    // The writer takes ownership even of a tag it does not write, so the tag is deleted although
    // the result is 0.
    EXPECT_EQ(w.addTag(std::make_unique<TrackedSound>(deleted)), 0u);
    EXPECT_TRUE(deleted);
    w.addTag(end());
  });
}

TEST(SwfFileWriter, OpenRefusesToReplaceUnlessAskedAndNeverReplacesAFolderOrDevice) {
  const fs::path folder = scratchFolder();
  const PathString existing = pathIn(folder, "old.swf");
  std::ofstream(existing) << "old";

  SwfFileWriter refused;
  refused.setHeader(4000, 3000, 12.0f, 6);
  EXPECT_FALSE(refused.open(existing, false));
  // Closing after a refused open returns 0 and leaves the existing file alone.
  EXPECT_EQ(refused.close(), 0u);
  EXPECT_EQ(readFileBytes(existing.c_str()).size(), 3u);

  fs::create_directory(folder / "folder.swf");
  SwfFileWriter onFolder;
  EXPECT_FALSE(onFolder.open(pathIn(folder, "folder.swf"), true));
  EXPECT_TRUE(fs::is_directory(folder / "folder.swf"));

  SwfFileWriter onDevice;
  // /dev/full exists but is no regular file. It is refused with and without permission to replace,
  // and it must still be a device afterwards.
  EXPECT_FALSE(onDevice.open(PathString("/dev/full"), true));
  EXPECT_FALSE(onDevice.open(PathString("/dev/full"), false));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  SwfFileWriter noPath;
  EXPECT_FALSE(noPath.open(PathString(""), true));
  // A missing parent folder makes open() fail.
  EXPECT_FALSE(SwfFileWriter().open(pathIn(folder / "missing-folder", "a.swf"), true));

  SwfFileWriter replacing;
  replacing.setHeader(4000, 3000, 12.0f, 6);
  ASSERT_TRUE(replacing.open(existing, true));
  // The new movie is not written into the old file. The old contents remain readable until close()
  // puts the finished movie in their place.
  EXPECT_EQ(readFileBytes(existing.c_str()).size(), 3u) << "the old file stays until the new one is complete";
  replacing.addTag(showFrame());
  replacing.addTag(end());
  const uint32_t size = replacing.close();
  const auto bytes = readFileBytes(existing.c_str());
  EXPECT_EQ(size, bytes.size());
  EXPECT_EQ(parse(bytes).header.frameCount, 1);
  keepArtifact(existing.c_str());
  // The two entries are the movie and the folder made above, so any temporary file would raise the
  // count.
  EXPECT_EQ(filesIn(folder).size(), 2u) << "nothing else is left beside the movie";
}

TEST(SwfFileWriter, AFailedWriteIsReportedAndLeavesNoPartialMovie) {
  const fs::path folder = scratchFolder();
  for (bool replacing : {false, true}) {
    const PathString path = pathIn(folder, "movie.swf");
    if (replacing) std::ofstream(path) << "old";
    SwfFileWriter writer;
    writer.setHeader(4000, 3000, 12.0f, 6);
    // Starts at 1 so that the 0 checked below has to come from close().
    uint32_t closed = 1;
    bool failedOnTheWay = false;
    {
      FileSizeLimit limit(4096);
      ASSERT_TRUE(writer.open(path, replacing));
      // 10000 frames of two bytes are 20000 bytes, well past the limit of 4096, so a write fails
      // before close() is called.
      for (int i = 0; i < 10000; ++i) writer.addTag(showFrame());
      writer.addTag(end());
      // Asked before close() to show that the failure is already known while tags are still being
      // added.
      failedOnTheWay = writer.writeFailed();
      closed = writer.close();
    }
    EXPECT_EQ(closed, 0u) << replacing;
    EXPECT_TRUE(failedOnTheWay) << replacing;
    // After a failed movie the writer takes no more tags.
    EXPECT_EQ(writer.addTag(showFrame()), 0u);
    if (replacing) {
      EXPECT_EQ(readFileBytes(path.c_str()).size(), 3u) << "the previous movie is kept";
      EXPECT_EQ(filesIn(folder).size(), 1u);
    } else {
      // This round runs first, so the next one starts from an empty folder apart from its own old
      // file.
      EXPECT_TRUE(filesIn(folder).empty()) << "no partial movie is left";
    }
  }
}

TEST(SwfFileWriter, AFailureOnlyCloseCanSeeIsReported) {
  // The whole movie fits the stream's buffer, so the limit is met when close() flushes it.
  const fs::path folder = scratchFolder();
  SwfFileWriter writer;
  writer.setHeader(4000, 3000, 12.0f, 6);
  uint32_t closed = 1;
  {
    // The movie has 24 bytes: a 20-byte header and two tags of two bytes. That exceeds the limit
    // of 10 but is too little to force an earlier flush, so writeFailed() is still false below.
    FileSizeLimit limit(10);
    ASSERT_TRUE(writer.open(pathIn(folder, "movie.swf"), false));
    writer.addTag(showFrame());
    writer.addTag(end());
    EXPECT_FALSE(writer.writeFailed());
    closed = writer.close();
  }
  EXPECT_EQ(closed, 0u);
  EXPECT_TRUE(filesIn(folder).empty());
}

TEST(SwfFileWriter, AFrameTheHeaderCannotCountFailsTheMovie) {
  const fs::path folder = scratchFolder();
  SwfFileWriter writer;
  writer.setHeader(4000, 3000, 12.0f, 6);
  ASSERT_TRUE(writer.open(pathIn(folder, "movie.swf"), false));
  // One tag passed by reference serves for all the frames, since the writer does not take it over.
  ShowFrameTag frame;
  for (int i = 0; i < 65535; ++i) writer.addTag(frame);
  EXPECT_EQ(writer.frameCount(), 65535);
  EXPECT_FALSE(writer.writeFailed());
  // The header's frame count has 16 bits, so frame 65536 cannot be stored. It is refused and not
  // counted, and the whole movie then fails at close() instead of being saved with a wrong count.
  EXPECT_EQ(writer.addTag(frame), 0u);
  EXPECT_EQ(writer.frameCount(), 65535);
  writer.addTag(end());
  EXPECT_EQ(writer.close(), 0u);
  EXPECT_TRUE(filesIn(folder).empty());
}

TEST(SwfFileWriter, AnAbandonedMovieLeavesNothingBehind) {
  const fs::path folder = scratchFolder();
  {
    SwfFileWriter writer;
    writer.setHeader(4000, 3000, 12.0f, 6);
    ASSERT_TRUE(writer.open(pathIn(folder, "movie.swf"), false));
    writer.addTag(showFrame());
  }
  EXPECT_TRUE(filesIn(folder).empty());
}

TEST(SwfFileWriter, WithoutAnOpenFileNothingIsWritten) {
  SwfFileWriter writer;
  // The frame is neither written nor counted, so the frame count stays 0.
  EXPECT_EQ(writer.addTag(showFrame()), 0u);
  EXPECT_EQ(writer.frameCount(), 0);
  EXPECT_EQ(writer.close(), 0u);
}

TEST(SwfFileWriter, RemembersTheBackgroundColour) {
  SwfFileWriter writer;
  writer.setHeader(4000, 3000, 12.0f, 6);
  writeMovie(writer, [](SwfFileWriter& w) {
    EXPECT_EQ(w.backgroundColor(), 0u);
    w.addTag(raw(TagCode::SetBackgroundColor, {0xff, 0x80, 0x00}));
    // The tag stores red, green, blue, while the value has red in the low byte: 0xff + 0x80 * 256
    // = 33023.
    EXPECT_EQ(w.backgroundColor(), 33023u);
    w.addTag(showFrame());
    w.addTag(end());
  });
}

TEST(SwfFileWriter, SoundTagsAreDroppedWithNoSoundAndSpritesLoseTheirs) {
  // A sprite with one frame holding a StartSound and a SoundStreamHead2.
  auto sprite = [] {
    auto s = std::make_unique<DefineSpriteTag>(1, 0);
    s->addTagToFrame(raw(TagCode::StartSound, {0x02, 0x00, 0x00}), 0);
    s->addTagToFrame(raw(TagCode::SoundStreamHead2, {0x00, 0x00, 0x00, 0x00}), 0);
    return s;
  };
  for (bool noSound : {false, true}) {
    SwfFileWriter writer;
    // Set before open, so it applies to every tag of the movie, including those inside the sprite.
    writer.noSound = noSound;
    writer.setHeader(4000, 3000, 12.0f, 6);
    std::vector<uint32_t> results;
    const auto path = scratchFolder() / "movie.swf";
    // Opened directly because writeMovie would keep both movies as artifacts.
    ASSERT_TRUE(writer.open(PathString(path.string()), false));
    for (uint16_t code : {14, 15, 17, 18, 19}) results.push_back(writer.addTag(raw(code, {0x00})));
    results.push_back(writer.addTag(raw(TagCode::SoundStreamHead2, {0x00, 0x00, 0x00, 0x00})));
    const uint32_t spriteBytes = writer.addTag(sprite());
    writer.addTag(end());
    writer.close();
    if (noSound) {
      // At the top level SoundStreamHead2 survives the option, with two bytes of header and four
      // of body. The other five sound tags are dropped.
      EXPECT_EQ(results, (std::vector<uint32_t>{0, 0, 0, 0, 0, 6}));
      // The six bytes are the sprite's tag header, id and frame count, two each. Its ShowFrame and
      // End add two more each.
      EXPECT_EQ(spriteBytes, 6u + 2u + 2u) << "inside sprites SoundStreamHead2 goes too";
    } else {
      EXPECT_EQ(results, (std::vector<uint32_t>{3, 3, 3, 3, 3, 6}));
      // With sound, the StartSound adds 2 + 3 bytes and the SoundStreamHead2 adds 2 + 4.
      EXPECT_EQ(spriteBytes, 6u + 5u + 6u + 2u + 2u);
    }
    // Only the movie without the made-up sound bodies is a movie another parser accepts.
    if (noSound) keepArtifact(path);
  }
}

TEST(SwfFileWriter, SetHeaderFromTakesAParsedMoviesStageRateAndVersion) {
  SwfHeader parsed;
  parsed.set(-200, 100, 8000, 6100, 15.5f, 7);
  SwfFileWriter writer;
  writer.setHeaderFrom(parsed);
  // Stage sizes are differences of the edges: 8000 + 200 = 8200 and 6100 - 100 = 6000. The written
  // rectangle keeps the original edges, including the negative one.
  EXPECT_EQ(writer.stageWidth(), 8200);
  EXPECT_EQ(writer.stageHeight(), 6000);
  const Written movie = writeMovie(writer, [](SwfFileWriter& w) { w.addTag(showFrame()), w.addTag(end()); });
  const Parsed back = parse(movie.bytes);
  EXPECT_EQ(back.header.frameSize.xmin, -200);
  EXPECT_EQ(back.header.frameSize.ymin, 100);
  EXPECT_EQ(back.header.frameSize.xmax, 8000);
  EXPECT_EQ(back.header.frameSize.ymax, 6100);
  EXPECT_EQ(back.header.frameRate, 15.5f);
  EXPECT_EQ(back.header.version, 7);
}

TEST(SwfFileWriter, RecordsWhereDepthsAndClipDepthsLie) {
  auto place = [](uint16_t depth, uint16_t character, bool withClipDepth, bool withClipActions) {
    auto tag = std::make_unique<PlaceObject2Tag>();
    tag->depth = depth;
    // A character of 0 leaves the tag without a character id.
    if (character) tag->setCharacter(character);
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->translateX = 200;
    matrix->translateY = -300;
    tag->setMatrix(std::move(matrix));
    tag->name = "ltr_1";
    tag->hasName = true;
    if (withClipDepth) {
      // The clip depth lies 40 above the depth, so the two can be told apart in the recorded
      // values.
      tag->clipDepth = static_cast<uint16_t>(depth + 40);
      tag->hasClipDepth = true;
    }
    if (withClipActions) {
      auto record = std::make_unique<ClipActionRecord>(2);
      // The actions make the body long enough for the long tag header, which shifts the depth
      // field. The recorded offsets have to allow for that.
      for (int i = 0; i < 30; ++i) record->actions()->addAction(std::make_unique<ActionPlay>());
      tag->addClipAction(std::move(record));
    }
    return tag;
  };
  struct Case {
    bool placements, clips;
    size_t records;
  };
  // Placements give four records, from three PlaceObject2 tags and one RemoveObject2. Clip depths
  // give two, and both options together give six.
  for (const Case& c :
       {Case{true, false, 4}, Case{false, true, 2}, Case{true, true, 6}, Case{false, false, 0}}) {
    SwfFileWriter writer;
    writer.recordPlacementOffsets = c.placements;
    writer.recordClipOffsets = c.clips;
    writer.setHeader(4000, 3000, 12.0f, 6);
    std::vector<SwfFileWriter::OffsetRecord> records;
    const Written movie = writeMovie(writer, [&](SwfFileWriter& w) {
      w.addTag(place(3, 0, false, false));
      w.addTag(place(0x0102, 0, true, false));
      w.addTag(place(7, 0, true, true));  // clip actions make the header long
      w.addTag(showFrame());
      w.addTag(raw(TagCode::RemoveObject2, {0x07, 0x00}));
      w.addTag(showFrame());
      w.addTag(end());
      // Copied inside the callback because close() empties the list.
      records = w.offsetRecords();
    });
    EXPECT_TRUE(writer.offsetRecords().empty()) << "close forgets them";
    ASSERT_EQ(records.size(), c.records);
    const auto& bytes = movie.bytes;
    for (const auto& record : records) {
      ASSERT_LT(record.fileOffset + 1, bytes.size());
      // Depths are stored low byte first, so 0x0102 appears as 02 01. Reading them from the
      // finished file proves that the offsets count from the start of the file, header included.
      EXPECT_EQ(bytes[record.fileOffset] | bytes[record.fileOffset + 1] << 8, record.depth)
          << record.fileOffset;
    }
    if (c.placements && c.clips) {
      std::vector<uint16_t> depths;
      for (const auto& record : records) depths.push_back(record.depth);
      // Records follow file order, and within a tag the depth comes before the clip depth. The
      // last 7 belongs to the RemoveObject2.
      EXPECT_EQ(depths, (std::vector<uint16_t>{3, 0x0102, 0x0102 + 40, 7, 7 + 40, 7}));
    }
  }
}
