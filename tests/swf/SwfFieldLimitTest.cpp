// Every record with a length or count field, written with its payload at the field's limit
// (the independent parser reads the movie back whole) and one past it (the movie is
// refused: no file, the old one kept byte for byte, the reason noted).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayerHarness.h"
#include "foundation/util/WriteError.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/ButtonRecord.h"
#include "swf/DefineButton2Tag.h"
#include "swf/DefineFont2Tag.h"
#include "swf/DefineShape2Tag.h"
#include "swf/DoActionTag.h"
#include "swf/FillStyleArray.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfShape.h"
#include "swf/actions/ActionConstantPool.h"
#include "swf/actions/ActionGetURL.h"
#include "swf/actions/ActionGoToLabel.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/ActionSetTarget.h"
#include "swf/actions/RawActionRecord.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

using Tags = std::vector<std::unique_ptr<SwfTag>>;
using Lists = std::vector<std::vector<ParsedAction>>;

// The action becomes the tag's, and the tag becomes the caller's.
std::unique_ptr<SwfTag> script(std::unique_ptr<ActionRecord> action) {
  auto tag = std::make_unique<DoActionTag>();
  tag->addAction(std::move(action));
  return tag;
}

template <class Tag>
Tags single(std::unique_ptr<Tag> tag) {
  // The vector is filled with push_back because an initializer list would have to copy its
  // elements, and a unique_ptr cannot be copied.
  Tags tags;
  tags.push_back(std::move(tag));
  return tags;
}

template <class Record>
Tags oneAction(std::unique_ptr<Record> record) {
  return single(script(std::move(record)));
}

// One action list holding a record of the code that takes `size` bytes, then End.
Lists oneList(int code, size_t size) {
  // A parsed action is a pair of code and byte offset in its list. The size includes the code byte
  // and the two length bytes, which is why the rows pass n + 3 for a payload of n bytes; End then
  // lies at that offset.
  return {{{code, 0}, {0, static_cast<int>(size)}}};
}

std::string text(size_t length) {
  return std::string(length, 'a');
}

// The button's first condition runs the GetURL whose size the row sets; a second one after
// it makes the first say how long it is.
Tags button(size_t urlLength) {
  auto tag = std::make_unique<DefineButton2Tag>();
  tag->setId(1);
  auto record = std::make_unique<ButtonRecord>();
  record->states = ButtonRecord::hitTestState;
  record->characterId = 2;
  record->matrix = std::make_unique<SwfMatrix>();
  record->colorTransform = std::make_unique<SwfColorTransformWithAlpha>();
  tag->addButtonRecord(std::move(record));
  auto press = std::make_unique<DoActionTag>();
  // The GetURL record takes urlLength + 5 bytes: three of header, the address and two terminators.
  // With the two-byte size, the two-byte condition flags and the End byte, the whole condition
  // action has urlLength + 10 bytes, hence button(n - 10) in the table.
  press->addAction(std::make_unique<ActionGetURL>(text(urlLength), ""));
  tag->addCondAction(DefineButton2Tag::overUpToOverDown, std::move(press));
  auto release = std::make_unique<DoActionTag>();
  release->addAction(std::make_unique<ActionStop>());
  tag->addCondAction(DefineButton2Tag::overDownToOverUp, std::move(release));
  return single(std::move(tag));
}

struct Row {
  const char* name;
  int64_t limit;                             // the largest value the field holds
  uint32_t refusal;                          // the sentence that refuses one more
  std::function<Tags(size_t value)> tags;    // the records with the field at the value
  std::function<Lists(size_t value)> lists;  // their action lists as a parser reads them
};

// In each row `tags` takes the wanted field value n and subtracts the fixed bytes the field also
// counts. For GetURL these are the two terminators, so n = 65535 means an address of 65533
// characters and a record of 65538 bytes. Both functions must agree on n, because the test calls
// them with the same limit.
const Row kRows[] = {
    {"GetURL: address, target and terminators", 65535, 61612,
     [](size_t n) { return oneAction(std::make_unique<ActionGetURL>(text(n - 2), "")); },
     [](size_t n) { return oneList(0x83, n + 3); }},
    {"Push: a string with its type and terminator", 65535, 61612,
     [](size_t n) { return oneAction(std::make_unique<ActionPush>(text(n - 2))); },
     [](size_t n) { return oneList(0x96, n + 3); }},
    {"SetTarget: the name and its terminator", 65535, 61612,
     [](size_t n) { return oneAction(std::make_unique<ActionSetTarget>(text(n - 1))); },
     [](size_t n) { return oneList(0x8B, n + 3); }},
    {"GoToLabel: the label and its terminator", 65535, 61612,
     [](size_t n) {
       auto go = std::make_unique<ActionGoToLabel>();
       // The terminator is the one byte besides the label.
       go->label = text(n - 1);
       return oneAction(std::move(go));
     },
     [](size_t n) { return oneList(0x8C, n + 3); }},
    {"ConstantPool: the count and a constant", 65535, 61612,
     [](size_t n) {
       auto pool = std::make_unique<ActionConstantPool>();
       // Three bytes are not text: two for the count of constants and one for the terminator.
       pool->addConstant(text(n - 3));
       return oneAction(std::move(pool));
     },
     [](size_t n) { return oneList(0x88, n + 3); }},
    {"an action kept as read", 65535, 61612,
     [](size_t n) {
       std::vector<uint8_t> push(n, 'a');
       // The body is made a valid string push, with the type first and a terminator last, so a
       // parser can read the record although it was built from raw bytes.
       push.front() = ActionPush::String;
       push.back() = 0;
       return oneAction(std::make_unique<RawActionRecord>(0x96, std::move(push)));
     },
     [](size_t n) { return oneList(0x96, n + 3); }},
    {"If: the distance over the actions it skips", 32767, 61613,
     [](size_t n) {
       auto tag = std::make_unique<DoActionTag>();
       tag->addAction(std::make_unique<ActionIf>());
       // The Push takes five bytes besides its text: code, two for the length, type and
       // terminator. With n - 5 characters the branch skips exactly n bytes. The distance is
       // signed, so the limit is 32767 rather than 65535.
       tag->addAction(std::make_unique<ActionPush>(text(n - 5)));
       // The branch is closed after the Push was added, so the Push lies within the distance
       // measured.
       tag->endBranch();
       return single(std::move(tag));
     },
     [](size_t n) {
       // The If record is five bytes long, so the Push starts at 5 and End at 5 + n.
       return Lists{{{0x9D, 0}, {0x96, 5}, {0, static_cast<int>(5 + n)}}};
     }},
    {"DefineButton2: the size of a condition action", 65535, 61614, [](size_t n) { return button(n - 10); },
     [](size_t n) {
       // GetURL with n - 10 characters takes n - 5 bytes, which is the offset of its End. The
       // second list is the one-byte Stop with End at 1.
       return Lists{{{0x83, 0}, {0, static_cast<int>(n - 5)}}, {{0x07, 0}, {0, 1}}};
     }},
    {"DefineFont2: the name's length", 255, 61615,
     [](size_t n) { return single(std::make_unique<DefineFont2Tag>(text(n), 1, DefineFont2Tag::ansiFlag)); },
     [](size_t) { return Lists{}; }},
    {"DefineFont2: the glyph count", 65535, 61615,
     [](size_t n) {
       auto font = std::make_unique<DefineFont2Tag>("glyphs", 1, DefineFont2Tag::wideCodesFlag);
       // Even the refused count of 65536 gives codes 0 to 65535, so they stay distinct in 16 bits.
       for (size_t i = 0; i < n; ++i) font->addGlyph(static_cast<uint16_t>(i), nullptr, 0, nullptr);
       return single(std::move(font));
     },
     [](size_t) { return Lists{}; }},
    {"DefineShape2: the fill style count", 65535, 61615,
     [](size_t n) {
       auto shape = std::make_unique<DefineShape2Tag>();
       shape->setId(1);
       auto fill = std::make_unique<FillStyle>();
       fill->setSolidFill(SwfRgba(0, 0, 0, 255));
       shape->makeRectangle(0, 0, 200, 200, std::move(fill), nullptr);
       // The rectangle brings the first fill style, so the loop adds n - 1 more. The red value
       // wraps after 255.
       for (size_t i = 1; i < n; ++i) {
         auto more = std::make_unique<FillStyle>();
         more->setSolidFill(SwfRgba(static_cast<uint8_t>(i), 0, 0, 255));
         shape->shape()->fillStyles()->addFillStyle(std::move(more));
       }
       return single(std::move(shape));
     },
     [](size_t) { return Lists{}; }},
    {"the movie's frame count", 65535, 61617,
     [](size_t n) {
       // The writer below ends the last frame.
       Tags tags;
       // Counts from 1 because writeMovie adds one ShowFrame itself, which brings the total to n.
       for (size_t i = 1; i < n; ++i) tags.push_back(std::make_unique<ShowFrameTag>());
       return tags;
     },
     [](size_t) { return Lists{}; }},
};

// The tags as a movie of one more frame; what close() answered.
uint32_t writeMovie(const fs::path& path, Tags tags) {
  SwfFileWriter movie;
  movie.setHeader(4000, 4000, 12.0f, 5);
  // A file that cannot be opened gives 0, just like a refused movie. The test tells them apart by
  // the noted refusal.
  if (!movie.open(PathString(path.string()), true)) return 0;
  // The results of addTag are not looked at; a tag that was refused must show in what close()
  // returns.
  for (auto& tag : tags) movie.addTag(std::move(tag));
  movie.addTag(std::make_unique<ShowFrameTag>());
  movie.addTag(std::make_unique<EndTag>());
  return movie.close();
}

}  // namespace

TEST(SwfFieldLimit, APayloadAtItsLimitIsWrittenWholeAndOneBytePastItRefusesTheMovie) {
  const fs::path folder = scratchFolder();
  std::vector<fs::path> written;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const auto limit = static_cast<size_t>(row.limit);
    const fs::path fits = folder / ("fits-" + std::to_string(written.size()) + ".swf");
    // The refusal is kept outside the writer, so it is cleared before each movie; otherwise the
    // check could see the one from the row before.
    clearWriteError();
    EXPECT_GT(writeMovie(fits, row.tags(limit)), 0u);
    EXPECT_EQ(lastWriteRefusal().textId, 0u);
    // Added even if the movie failed its checks, so that index i here keeps belonging to row i of
    // the table.
    written.push_back(fits);

    const fs::path refusedFolder = folder / ("refused-" + std::to_string(written.size()));
    // A folder of its own lets the listing below show any temporary file left beside the old
    // movie.
    fs::create_directories(refusedFolder);
    const fs::path refused = refusedFolder / "movie.swf";
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    // The temporary stream closes at the end of the statement, so the old file is complete before
    // the writer runs.
    std::ofstream(refused, std::ios::binary).write(reinterpret_cast<const char*>(old.data()), 3);
    clearWriteError();
    EXPECT_EQ(writeMovie(refused, row.tags(limit + 1)), 0u);
    EXPECT_EQ(lastWriteRefusal().textId, row.refusal);
    EXPECT_EQ(readFileBytes(refused), old);
    EXPECT_EQ(filesIn(refusedFolder), std::vector<std::string>{"movie.swf"});
  }
  for (const fs::path& movie : written) keepArtifact(movie);

  // The skip comes after the writer's own checks, so these run even where the parsing tools are
  // not installed.
  if (!swfCheckTools()) GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";
  const std::vector<ParsedActions> parsed = independentActionLists(written);
  // Must stop on a mismatch, since the loop uses one index for both the parsed movies and the
  // rows.
  ASSERT_EQ(parsed.size(), std::size(kRows));
  for (size_t i = 0; i < parsed.size(); ++i) {
    SCOPED_TRACE(kRows[i].name);
    EXPECT_EQ(parsed[i].failure, "");
    EXPECT_EQ(parsed[i].lists, kRows[i].lists(static_cast<size_t>(kRows[i].limit)));
  }
}
