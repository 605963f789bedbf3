/*
 * Checks that action scripts are built, written and read back byte for byte, and that branch
 * offsets follow the actions added after them. While tracking is on, an If or Jump given to
 * addAction stays open and grows by the size of each later action until endBranch closes it. One
 * table of scripts drives both the writing and the parsing tests. Cut, altered and random bodies
 * then test the reader's bounds, and the last tests cover DoInitActionTag, which puts a sprite id
 * before its actions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <random>

#include "support/TestSupport.h"
#include "swf/DoActionTag.h"
#include "swf/DoInitActionTag.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionGotoFrame2.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionJump.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/RawActionRecord.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using quillora::test::bytesFromHex;
using quillora::test::hex;

namespace {

std::string writtenHex(SwfTag& tag, uint32_t* reported = nullptr) {
  SwfOutputBuffer buffer(6);
  const uint32_t count = tag.write(buffer);
  if (reported) *reported = count;
  return hex(buffer.bytes());
}

// Parses a stream of tags (no file header) the way a movie's tags are parsed.
std::vector<std::unique_ptr<SwfTag>> parse(const std::vector<uint8_t>& bytes) {
  // The tags are used after this buffer and reader are gone, so they must own all their data.
  SwfOutputBuffer buffer(6);
  buffer.appendBytes(bytes);
  SwfReader reader;
  reader.loadBuffer(buffer);
  reader.parseTags();
  return reader.takeTags();
}

// Reads a tag body directly, as the parser would after the header.
template <typename Tag>
uint32_t readBody(Tag& tag, const std::vector<uint8_t>& body) {
  // With no header to take a length from, the length has to be set by hand before read, which uses
  // it to find the end of the body.
  SwfOutputBuffer buffer(6);
  buffer.appendBytes(body);
  SwfReader reader;
  reader.loadBuffer(buffer);
  reader.setTagLength(static_cast<uint32_t>(body.size()));
  return tag.read(reader);
}

struct DoActionCase {
  const char* name;
  std::function<void(DoActionTag&)> build;
  const char* bytes;
};

// GoogleTest finds this by name and prints the case's name in messages instead of its raw bytes.
void PrintTo(const DoActionCase& c, std::ostream* out) {
  *out << c.name;
}

// Lengths count the actions and the closing End byte. In "set a variable" the push body is 3 + 5 +
// 2 = 10 bytes, so the tag holds 3 + 10 + 1 + 1 = 15, or 0f. In "guarded play" the If skips 1
// byte, the Play, because endBranch comes before the Stop. The last two cases differ in what the
// zero after ActionGotoFrame2 means: a stray byte if more actions follow, the End if nothing does.
const DoActionCase doActionCases[] = {
    {"stop", [](DoActionTag& t) { t.addAction(std::make_unique<ActionStop>()); }, "3f 03 02 00 00 00 07 00"},
    {"goto and play",
     [](DoActionTag& t) {
       auto gotoFrame = std::make_unique<ActionGotoFrame>();
       gotoFrame->frame = 3;
       t.addAction(std::move(gotoFrame));
       t.addAction(std::make_unique<ActionPlay>());
     },
     "3f 03 07 00 00 00 81 02 00 03 00 06 00"},
    {"set a variable",
     [](DoActionTag& t) {
       auto push = std::make_unique<ActionPush>("a");
       push->addInteger(1);
       push->addBoolean(true);
       t.addAction(std::move(push));
       t.addAction(std::make_unique<ActionSetVariable>());
     },
     "3f 03 0f 00 00 00 96 0a 00 00 61 00 07 01 00 00 00 05 01 1d 00"},
    {"guarded play",
     [](DoActionTag& t) {
       t.addAction(std::make_unique<ActionIf>());
       t.addAction(std::make_unique<ActionPlay>());
       t.endBranch();
       t.addAction(std::make_unique<ActionStop>());
     },
     "3f 03 08 00 00 00 9d 02 00 01 00 06 07 00"},
    {"goto frame 2 with a stray zero",
     [](DoActionTag& t) {
       auto gotoFrame = std::make_unique<ActionGotoFrame2>(true);
       gotoFrame->extraZero = true;
       t.addAction(std::move(gotoFrame));
       t.addAction(std::make_unique<ActionStop>());
     },
     "3f 03 07 00 00 00 9f 01 00 01 00 07 00"},
    {"goto frame 2 last", [](DoActionTag& t) { t.addAction(std::make_unique<ActionGotoFrame2>(true)); },
     "3f 03 05 00 00 00 9f 01 00 01 00"},
};

class DoActionBytes : public testing::TestWithParam<DoActionCase> {};

TEST_P(DoActionBytes, WritesTheScriptWithALongHeaderAndEnd) {
  DoActionTag tag;
  GetParam().build(tag);
  uint32_t reported = 0;
  const std::string bytes = writtenHex(tag, &reported);
  EXPECT_EQ(bytes, GetParam().bytes);
  // The returned count must include the 6-byte header, not just the body.
  EXPECT_EQ(reported, bytesFromHex(bytes).size());
}

TEST_P(DoActionBytes, ParsesAndWritesBackTheSameBytes) {
  auto tags = parse(bytesFromHex(GetParam().bytes));
  ASSERT_EQ(tags.size(), 1u);
  auto* tag = dynamic_cast<DoActionTag*>(tags[0].get());
  ASSERT_NE(tag, nullptr);
  EXPECT_TRUE(tag->branchTracking());
  // A branch read from bytes already has its offset, so parsing must not leave it open for growth.
  EXPECT_TRUE(tag->openBranches().empty());
  EXPECT_EQ(writtenHex(*tag), GetParam().bytes);
}

// Test names may hold letters, digits and underscores, so spaces are replaced. A new case name
// must keep to those characters and be unique.
INSTANTIATE_TEST_SUITE_P(DoAction, DoActionBytes, testing::ValuesIn(doActionCases),
                         [](const testing::TestParamInfo<DoActionCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) name += *c == ' ' ? '_' : *c;
                           return name;
                         });

// An empty script writes neither a header nor an End, with or without the header flag.
TEST(DoActionTag, EmptyWritesNothing) {
  DoActionTag tag;
  SwfOutputBuffer buffer;
  EXPECT_EQ(tag.write(buffer), 0u);
  EXPECT_EQ(tag.writeActions(buffer, false), 0u);
  EXPECT_EQ(buffer.size(), 0u);
}

TEST(DoActionTag, WithoutHeaderOnlyTheActionsAndEnd) {
  DoActionTag tag;
  tag.addAction(std::make_unique<ActionStop>());
  SwfOutputBuffer buffer;
  EXPECT_EQ(tag.writeActions(buffer, false), 2u);
  EXPECT_EQ(hex(buffer.bytes()), "07 00");

  // The same result through write itself: the setting drops the header from the whole tag.
  tag.setNoHeader(true);
  EXPECT_EQ(writtenHex(tag), "07 00");
}

// 02 03 is the short form with its length of 2 in the low six bits. Writing does not keep that
// form.
TEST(DoActionTag, AShortHeaderFromAFileIsWrittenBackLong) {
  auto tags = parse(bytesFromHex("02 03 07 00"));
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(writtenHex(*tags[0]), "3f 03 02 00 00 00 07 00");
}

TEST(DoActionTag, ABranchGrowsByTheActionsUntilItEnds) {
  DoActionTag tag;
  auto owned = std::make_unique<ActionIf>();
  // The tag takes ownership in addAction, so a plain pointer is taken first to watch the offset
  // afterwards.
  ActionIf* branch = owned.get();
  // addAction returns the size of the added action: an If is 1 code byte, 2 for the length and 2
  // for the offset. The same sizes are what open branches grow by.
  EXPECT_EQ(tag.addAction(std::move(owned)), 5);
  EXPECT_EQ(tag.addAction(std::make_unique<ActionPlay>()), 1);
  tag.addAction(std::make_unique<ActionStop>());
  tag.endBranch();
  tag.addAction(std::make_unique<ActionPlay>());
  // Play and Stop, one byte each; the Play after endBranch does not count.
  EXPECT_EQ(branch->branchOffset, 2);

  auto jumpOwned = std::make_unique<ActionJump>();
  ActionJump* jump = jumpOwned.get();
  tag.addAction(std::move(jumpOwned));
  tag.addAction(std::make_unique<ActionPush>("abc"));
  // The push of "abc" takes 3 bytes of code and length, 1 for the type, and 4 for the text with
  // its closing zero.
  EXPECT_EQ(jump->branchOffset, 8);
  EXPECT_EQ(branch->branchOffset, 2);
}

TEST(DoActionTag, EveryEnclosingBranchGrowsNotOnlyTheInnermost) {
  DoActionTag tag;
  auto outerOwned = std::make_unique<ActionIf>();
  auto innerOwned = std::make_unique<ActionIf>();
  ActionIf* outer = outerOwned.get();
  ActionIf* inner = innerOwned.get();
  tag.addAction(std::move(outerOwned));
  tag.addAction(std::move(innerOwned));
  EXPECT_EQ(outer->branchOffset, 5);
  tag.addAction(std::make_unique<ActionPlay>());
  // Without an argument, endBranch closes the innermost open branch and leaves the outer one
  // growing.
  tag.endBranch();
  tag.addAction(std::make_unique<ActionStop>());
  EXPECT_EQ(inner->branchOffset, 1);
  // The inner If adds 5, then Play and Stop add 1 each.
  EXPECT_EQ(outer->branchOffset, 7);
  // The outer If lands on the End action, past the inner branch and the Stop.
  EXPECT_EQ(writtenHex(tag), "3f 03 0d 00 00 00 9d 02 00 07 00 9d 02 00 01 00 06 07 00");
}

TEST(DoActionTag, IfElseClosesTheIfRightAfterTheJumpOverTheElsePart) {
  DoActionTag tag;
  auto ifOwned = std::make_unique<ActionIf>();
  auto jumpOwned = std::make_unique<ActionJump>();
  ActionIf* branch = ifOwned.get();
  ActionJump* jump = jumpOwned.get();
  tag.addAction(std::move(ifOwned));
  tag.addAction(std::make_unique<ActionStop>());  // the "then" part
  tag.addAction(std::move(jumpOwned));
  // The If is named because the Jump is now the innermost open branch. Closing it after the Jump
  // makes its offset 1 + 5 = 6, which lands on the first action of the "else" part.
  tag.endBranch(branch);
  tag.addAction(std::make_unique<ActionPlay>());  // the "else" part
  // Closes the Jump, the one branch still open, so its offset stays at 1 and it lands on the
  // ActionNextFrame.
  tag.endBranch();
  tag.addAction(std::make_unique<ActionNextFrame>());
  EXPECT_EQ(branch->branchOffset, 6);
  EXPECT_EQ(jump->branchOffset, 1);
  EXPECT_TRUE(tag.openBranches().empty());
}

TEST(DoActionTag, WithTrackingOffBranchesStayAsTheyAre) {
  DoActionTag tag;
  // The first argument turns tracking on or off; the second says whether to forget the branches
  // that are open.
  tag.setBranchTracking(false, false);
  auto owned = std::make_unique<ActionIf>();
  ActionIf* branch = owned.get();
  tag.addAction(std::move(owned));
  tag.addAction(std::make_unique<ActionPlay>());
  EXPECT_EQ(branch->branchOffset, 0);
  EXPECT_TRUE(tag.openBranches().empty());
  EXPECT_FALSE(tag.branchTracking());
}

TEST(DoActionTag, TrackingCanForgetOpenBranches) {
  DoActionTag tag;
  auto owned = std::make_unique<ActionJump>();
  ActionJump* jump = owned.get();
  tag.addAction(std::move(owned));
  // The Jump stays on the open list while tracking is off, but the next Play does not make it
  // grow.
  tag.setBranchTracking(false, false);
  tag.addAction(std::make_unique<ActionPlay>());
  tag.setBranchTracking(true, false);
  tag.addAction(std::make_unique<ActionPlay>());
  EXPECT_EQ(jump->branchOffset, 1);  // still open: only the tracked append counted
  tag.setBranchTracking(true, true);
  tag.addAction(std::make_unique<ActionStop>());
  EXPECT_EQ(jump->branchOffset, 1);
}

TEST(DoActionTag, ClearDropsActionsAndOpenBranches) {
  DoActionTag tag;
  tag.addAction(std::make_unique<ActionIf>());
  tag.clear();
  EXPECT_TRUE(tag.actions().empty());
  EXPECT_TRUE(tag.openBranches().empty());
  tag.addAction(std::make_unique<ActionStop>());  // must not touch the deleted If
  EXPECT_EQ(writtenHex(tag), "3f 03 02 00 00 00 07 00");
}

TEST(DoActionTag, BranchesReadFromAFileAreNotGrownByLaterAppends) {
  DoActionTag tag;
  readBody(tag, bytesFromHex("9d 02 00 01 00 06 00"));
  // The If read from the bytes covers the 1-byte Play. If it were still open, this Stop would
  // raise its offset to 2.
  tag.addAction(std::make_unique<ActionStop>());
  EXPECT_EQ(dynamic_cast<ActionIf&>(*tag.actions()[0]).branchOffset, 1);
}

TEST(DoActionTag, WithoutTheBodyEndAStrayZeroEndsTheScript) {
  DoActionTag tag;
  tag.setPassBodyEnd(false);
  // The reader is not told where the body ends, so it cannot see that actions follow the zero and
  // takes it for the End. It stops after 4 + 1 = 5 bytes, and the Stop is not read.
  EXPECT_EQ(readBody(tag, bytesFromHex("9f 01 00 01 00 07 00")), 5u);
  ASSERT_EQ(tag.actions().size(), 1u);
  EXPECT_FALSE(dynamic_cast<ActionGotoFrame2&>(*tag.actions()[0]).extraZero);
}

TEST(DoActionTag, ShiftIdsMovesFrameNumbers) {
  DoActionTag tag;
  tag.addAction(std::make_unique<ActionGotoFrame>());
  tag.shiftIds(10, 20, 4);
  EXPECT_EQ(dynamic_cast<ActionGotoFrame&>(*tag.actions()[0]).frame, 4);
}

// Hostile bodies: every prefix of a rich script, and random bytes, must read without
// leaving the image, end, and leave records that write exactly their size.
void expectSoundRead(const std::vector<uint8_t>& body) {
  DoActionTag tag;
  // The count that read reports must not exceed the bytes it was given.
  EXPECT_LE(readBody(tag, body), body.size());
  uint32_t total = 0;
  for (const auto& action : tag.actions()) {
    SwfOutputBuffer buffer;
    const uint32_t count = action->write(buffer);
    // Writing must agree with size(), because the tag's length and the branch offsets are built
    // from action sizes. An ASSERT leaves just this helper, so the test goes on with the next
    // body.
    ASSERT_EQ(count, action->size()) << hex(body);
    ASSERT_EQ(buffer.size(), count);
    total += count;
  }
  SwfOutputBuffer whole;
  tag.write(whole);
  // The 7 is the long header of 6 bytes plus the End; a tag without actions writes nothing.
  EXPECT_EQ(whole.size(), tag.actions().empty() ? 0u : total + 7);
}

TEST(DoActionTag, TruncatedAndCorruptedScriptsReadSafely) {
  const auto script = bytesFromHex(
      "88 07 00 02 00 61 62 00 63 00 96 0e 00 00 61 00 08 01 06 00 00 f0 3f 00 00 00 00 "
      "83 04 00 75 00 74 00 94 04 00 0a 00 6f 00 9f 03 00 03 02 00 00 8e 02 00 01 02 "
      "9d 02 00 01 00 06 00");
  {
    // First proves that the undamaged script survives a round trip, so the bodies derived from it
    // start from one that is read in full.
    DoActionTag whole;
    readBody(whole, script);
    SwfOutputBuffer buffer;
    whole.writeActions(buffer, false);
    EXPECT_EQ(hex(buffer.bytes()), hex(script));
  }
  // Runs from the empty body up to and including the whole script.
  for (size_t length = 0; length <= script.size(); ++length) {
    expectSoundRead(
        std::vector<uint8_t>(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(length)));
  }
  // A constant seed gives the same bodies on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  for (size_t at = 0; at < script.size(); ++at) {
    // Each position is hit with zero, small and large values and with 0x96, the code of a push, so
    // codes, lengths and offsets all get damaged.
    for (uint8_t value : {0x00, 0x01, 0x7f, 0x96, 0xff}) {
      auto corrupted = script;
      corrupted[at] = value;
      expectSoundRead(corrupted);
    }
  }
  for (int round = 0; round < 500; ++round) {
    std::vector<uint8_t> body(random() % 64);
    // About one byte in eight is drawn from 0x80 to 0x9f. Codes from 0x80 up carry a length, so
    // this reaches the actions with bodies more often than even randomness would.
    for (auto& byte : body) byte = static_cast<uint8_t>(random() % 8 == 0 ? 0x80 + random() % 32 : random());
    expectSoundRead(body);
  }
}

TEST(DoInitActionTag, KeepsPushRawAndWritesBackTheSameBytes) {
  const char* bytes = "ff 0e 09 00 00 00 05 00 96 03 00 00 61 00 00";
  auto tags = parse(bytesFromHex(bytes));
  ASSERT_EQ(tags.size(), 1u);
  auto* tag = dynamic_cast<DoInitActionTag*>(tags[0].get());
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->spriteId(), 5);
  ASSERT_EQ(tag->actions().size(), 1u);
  // In this tag a push stays a raw record instead of becoming an ActionPush, and its bytes are
  // written back unchanged.
  EXPECT_NE(dynamic_cast<RawActionRecord*>(tag->actions()[0].get()), nullptr);
  uint32_t reported = 0;
  EXPECT_EQ(writtenHex(*tag, &reported), bytes);
  // The 6-byte header and the 9 bytes it declares: 2 for the sprite id, 6 for the push and 1 for
  // the End.
  EXPECT_EQ(reported, 15u);
}

TEST(DoInitActionTag, WritesTheSpriteIdEvenWithoutActions) {
  DoInitActionTag tag;
  tag.setSpriteId(0x0102);
  // Unlike an empty DoActionTag, this still writes a tag: the id, lowest byte first, and the End
  // make a body of 3 bytes.
  EXPECT_EQ(writtenHex(tag), "ff 0e 03 00 00 00 02 01 00");
  // The sprite id moves by the character offset; the two offsets of 50, for depths and frames,
  // must not touch it.
  tag.shiftIds(3, 50, 50);
  EXPECT_EQ(tag.spriteId(), 0x0105);
}

TEST(DoInitActionTag, AStrayZeroAfterGotoFrame2EndsTheScript) {
  DoInitActionTag tag;
  // The first two bytes are the sprite id. After them the script reads as in a DoActionTag with
  // setPassBodyEnd(false), here without any setting: the zero ends it and the Stop is left out.
  readBody(tag, bytesFromHex("01 00 9f 01 00 01 00 07 00"));
  ASSERT_EQ(tag.actions().size(), 1u);
  EXPECT_FALSE(dynamic_cast<ActionGotoFrame2&>(*tag.actions()[0]).extraZero);
}

}  // namespace
