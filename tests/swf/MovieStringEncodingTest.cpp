// The strings the writer puts into movies (instance names, frame labels and the strings of
// actions) are UTF-8 from version 6 on and Windows-1252 bytes before; reading gives the
// program's Windows-1252 text back. One table drives writing and reading.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SwfRecordTestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DoActionTag.h"
#include "swf/FrameLabelTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionConstantPool.h"
#include "swf/actions/ActionFactory.h"
#include "swf/actions/ActionGetURL.h"
#include "swf/actions/ActionGoToLabel.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionJump.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/ActionSetTarget.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// e acute (two UTF-8 bytes) and the euro sign (three).
const std::string kText = "\xE9\x80";

struct StringCase {
  const char* name;
  std::function<std::unique_ptr<SwfRecord>()> make;
  // Reads the record from a reader standing after its tag header or action code and
  // gives back its text (texts joined by '|').
  std::function<std::string(SwfReader&)> readText;
  // Bytes skipped before reading: the tag header or the action code.
  size_t skip;
  uint8_t version;
  std::string bytes;
};

std::unique_ptr<SwfRecord> namedPlacement() {
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->depth = 1;
  tag->hasName = true;
  tag->name = kText;
  return tag;
}

std::string placementName(SwfReader& reader) {
  PlaceObject2Tag tag;
  tag.read(reader);
  return tag.name;
}

std::string labelText(SwfReader& reader) {
  FrameLabelTag tag;
  tag.read(reader);
  return tag.label();
}

std::string pushText(SwfReader& reader) {
  ActionPush push;
  push.read(reader);
  return push.entries.empty() ? std::string() : push.entries[0].text;
}

std::string urlTexts(SwfReader& reader) {
  ActionGetURL action;
  action.read(reader);
  return action.url + "|" + action.target;
}

std::string labelOfGoTo(SwfReader& reader) {
  ActionGoToLabel action;
  action.read(reader);
  return action.label;
}

std::string targetText(SwfReader& reader) {
  ActionSetTarget action;
  action.read(reader);
  return action.targetName;
}

std::string poolTexts(SwfReader& reader) {
  ActionConstantPool pool;
  pool.read(reader);
  std::string joined;
  for (const auto& text : pool.constants) joined += (joined.empty() ? "" : "|") + text;
  return joined;
}

std::unique_ptr<SwfRecord> pool() {
  auto action = std::make_unique<ActionConstantPool>();
  action->addConstant("\xE9");
  action->addConstant("\x80");
  return action;
}

const std::vector<StringCase>& cases() {
  static const std::vector<StringCase> table = {
      {"PlaceObject2 name", namedPlacement, placementName, 2, 6, "89 06 20 01 00 c3 a9 e2 82 ac 00"},
      {"PlaceObject2 name", namedPlacement, placementName, 2, 5, "86 06 20 01 00 e9 80 00"},
      {"FrameLabel", [] { return std::make_unique<FrameLabelTag>(kText.c_str()); }, labelText, 2, 6,
       "c7 0a c3 a9 e2 82 ac 00 00"},
      {"FrameLabel", [] { return std::make_unique<FrameLabelTag>(kText.c_str()); }, labelText, 2, 5,
       "c3 0a e9 80 00"},
      {"Push", [] { return std::make_unique<ActionPush>(kText); }, pushText, 1, 6,
       "96 07 00 00 c3 a9 e2 82 ac 00"},
      {"Push", [] { return std::make_unique<ActionPush>(kText); }, pushText, 1, 5, "96 04 00 00 e9 80 00"},
      {"GetURL", [] { return std::make_unique<ActionGetURL>("\xE9", "\x80"); }, urlTexts, 1, 6,
       "83 07 00 c3 a9 00 e2 82 ac 00"},
      {"GetURL", [] { return std::make_unique<ActionGetURL>("\xE9", "\x80"); }, urlTexts, 1, 5,
       "83 04 00 e9 00 80 00"},
      {"GoToLabel",
       [] {
         auto action = std::make_unique<ActionGoToLabel>();
         action->label = kText;
         return action;
       },
       labelOfGoTo, 1, 6, "8c 06 00 c3 a9 e2 82 ac 00"},
      {"GoToLabel",
       [] {
         auto action = std::make_unique<ActionGoToLabel>();
         action->label = kText;
         return action;
       },
       labelOfGoTo, 1, 5, "8c 03 00 e9 80 00"},
      {"SetTarget", [] { return std::make_unique<ActionSetTarget>(kText); }, targetText, 1, 6,
       "8b 06 00 c3 a9 e2 82 ac 00"},
      {"SetTarget", [] { return std::make_unique<ActionSetTarget>(kText); }, targetText, 1, 5,
       "8b 03 00 e9 80 00"},
      {"ConstantPool", pool, poolTexts, 1, 6, "88 09 00 02 00 c3 a9 00 e2 82 ac 00"},
      {"ConstantPool", pool, poolTexts, 1, 5, "88 06 00 02 00 e9 00 80 00"},
  };
  return table;
}

std::string expectedText(const StringCase& c) {
  if (std::string(c.name) == "GetURL" || std::string(c.name) == "ConstantPool") return "\xE9|\x80";
  return kText;
}

}  // namespace

TEST(MovieStringEncoding, WrittenForTheMovieVersionAndReadBack) {
  for (const StringCase& c : cases()) {
    SCOPED_TRACE(std::string(c.name) + " v" + std::to_string(c.version));
    auto record = c.make();
    SwfOutputBuffer buffer(c.version);
    const uint32_t reported = record->write(buffer);
    EXPECT_EQ(hex(buffer.bytes()), c.bytes);
    EXPECT_EQ(reported, buffer.size());

    SwfReader reader;
    const auto bytes = bytesFromHex(c.bytes);
    loadReader(reader, std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(c.skip), bytes.end()),
               c.version);
    EXPECT_EQ(c.readText(reader), expectedText(c));
  }
}

// A branch counted over an action whose strings grow as UTF-8 still lands on the action
// it was aimed at, forwards and backwards, in a movie of either version.
TEST(MovieStringEncoding, BranchesSkipTheWrittenBytes) {
  for (const uint8_t version : {uint8_t{5}, uint8_t{6}}) {
    SCOPED_TRACE(version);
    DoActionTag script;
    script.addAction(std::make_unique<ActionIf>());  // skips the push
    script.addAction(std::make_unique<ActionPush>(kText));
    script.endBranch();
    auto back = std::make_unique<ActionJump>();
    back->branchOffset = -(7 + 5 + 5);  // to the If, in counted sizes
    script.addAction(std::move(back));
    script.endBranch();
    script.addAction(std::make_unique<ActionStop>());

    SwfOutputBuffer buffer(version);
    script.writeActions(buffer, false);
    const int push = version >= 6 ? 10 : 7;
    SwfReader reader;
    loadReader(reader, buffer.bytes(), version);
    const auto actions = readActionRecords(reader, ActionTable::DoAction, 0);
    ASSERT_GE(actions.size(), 4u);
    EXPECT_EQ(dynamic_cast<const ActionIf&>(*actions[0]).branchOffset, push);
    EXPECT_EQ(dynamic_cast<const ActionJump&>(*actions[2]).branchOffset, -(5 + push + 5));
    EXPECT_EQ(dynamic_cast<const ActionPush&>(*actions[1]).entries[0].text, kText);
    // The script keeps the offsets it was built with.
    EXPECT_EQ(dynamic_cast<const ActionIf&>(*script.actions()[0]).branchOffset, 7);
  }
}

// A script read from a Unicode movie counts its branches like a built one, so it is
// written back to the same bytes.
TEST(MovieStringEncoding, ReadBranchesOverUtf8StringsWriteBackTheSame) {
  // If over the push, four Stops, End: the If skips the push's ten written bytes.
  const std::string bytes = "9d 02 00 0a 00 96 07 00 00 c3 a9 e2 82 ac 00 07 07 07 07 00";
  DoActionTag script;
  script.setPassBodyEnd(false);
  SwfReader reader;
  loadReader(reader, bytesFromHex(bytes), 6);
  script.read(reader);
  ASSERT_EQ(script.actions().size(), 6u);
  EXPECT_EQ(dynamic_cast<const ActionIf&>(*script.actions()[0]).branchOffset, 7);

  SwfOutputBuffer buffer(6);
  script.writeActions(buffer, false);
  EXPECT_EQ(hex(buffer.bytes()), bytes);
}

// The writer remembers frame labels in the program's text in either version.
TEST(MovieStringEncoding, RepeatedLabelsAreFoundInUnicodeMovies) {
  SwfFileWriter writer;
  writer.setHeader(2000, 2000, 12, 6);
  const auto path = scratchFolder() / "labels.swf";
  ASSERT_TRUE(writer.open(PathString(path.string()), true));
  EXPECT_GT(writer.addTag(std::make_unique<FrameLabelTag>(kText.c_str())), 0u);
  EXPECT_EQ(writer.addTag(std::make_unique<FrameLabelTag>(kText.c_str())), 0u);
  writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  EXPECT_EQ(writer.frameLabels(), std::vector<std::string>{kText});
  ASSERT_GT(writer.close(), 0u);
  keepArtifact(path);
}
