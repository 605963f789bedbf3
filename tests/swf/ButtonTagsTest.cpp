// DefineButton, DefineButton2 and DefineButtonCxform: one table of (button, bytes) drives
// writing and reading, plus the layout rules of the condition actions and renumbering.
#include <gtest/gtest.h>

#include <functional>

#include "SwfRecordTestSupport.h"
#include "swf/DefineButton2Tag.h"
#include "swf/DefineButtonCxformTag.h"
#include "swf/DefineButtonTag.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Takes over both records. The second is optional: its default is a null pointer, which is not
// added to the list.
std::unique_ptr<DoActionTag> actions(std::unique_ptr<ActionRecord> first,
                                     std::unique_ptr<ActionRecord> second = {}) {
  auto list = std::make_unique<DoActionTag>();
  list->addAction(std::move(first));
  if (second) list->addAction(std::move(second));
  return list;
}

// The program's own kind of record: the active area only, identity matrix, fresh transform.
std::unique_ptr<ButtonRecord> hitArea(uint16_t character) {
  // The depth is not set here, so the 01 00 in the expected bytes is the record's default.
  // Renumbering relies on it too: 1 + 20 = 21.
  auto record = std::make_unique<ButtonRecord>();
  record->states = ButtonRecord::hitTestState;
  record->characterId = character;
  record->matrix = std::make_unique<SwfMatrix>();
  // An identity set this way is written in six bytes, c9 00 00 40 00 00, while the default matrix
  // in oldButton takes the single byte 00.
  record->matrix->setIdentity();
  record->colorTransform = std::make_unique<SwfColorTransformWithAlpha>();
  return record;
}

// The two checks build on each other: 1 adds the first condition action, 2 adds both, and 0 leaves
// a button with records alone.
std::unique_ptr<DefineButton2Tag> stageButton(int conditions) {
  auto button = std::make_unique<DefineButton2Tag>();
  button->setId(3);
  button->addButtonRecord(hitArea(1));
  if (conditions > 0)
    button->addCondAction(DefineButton2Tag::idleToOverUp, actions(std::make_unique<ActionStop>()));
  if (conditions > 1)
    button->addCondAction(DefineButton2Tag::overDownToOverUp, actions(std::make_unique<ActionPlay>()));
  return button;
}

// The record gets no colour transform, as the DefineButton format has no place for one. Its states
// are 01 | 08 = 09. Without actions the written tag still ends its empty list with a 00 byte.
std::unique_ptr<DefineButtonTag> oldButton(bool withActions) {
  auto button = std::make_unique<DefineButtonTag>();
  button->setId(4);
  auto record = std::make_unique<ButtonRecord>();
  record->states = ButtonRecord::upState | ButtonRecord::hitTestState;
  record->characterId = 1;
  record->depth = 2;
  record->matrix = std::make_unique<SwfMatrix>();
  button->addButtonRecord(std::move(record));
  if (withActions) button->addActions(actions(std::make_unique<ActionStop>()));
  return button;
}

std::unique_ptr<DefineButton2Tag> menuButton() {
  auto button = std::make_unique<DefineButton2Tag>();
  button->setId(7);
  button->trackAsMenu = 1;
  auto record = std::make_unique<ButtonRecord>();
  record->states = ButtonRecord::upState | ButtonRecord::overState;
  record->characterId = 2;
  record->depth = 5;
  record->matrix = std::make_unique<SwfMatrix>();
  // These become 12 c8 ec 00: two 0 bits for no scale and no rotation, five bits giving the width
  // 9, then 200 and -40 as 9-bit signed numbers. 200 needs nine bits because the top one is the
  // sign.
  record->matrix->translateX = 200;
  record->matrix->translateY = -40;
  record->colorTransform = std::make_unique<SwfColorTransformWithAlpha>();
  // 0.75 is stored in 256ths, as 192.
  record->colorTransform->setAlpha(0.75);
  button->addButtonRecord(std::move(record));
  button->addCondAction(DefineButton2Tag::overUpToIdle,
                        actions(std::make_unique<ActionPush>("a"), std::make_unique<ActionPlay>()));
  return button;
}

// In 256ths, 128 halves red and 256 leaves green and blue as they are. 256 needs 10 bits with its
// sign, so the transform takes 6 + 3 * 10 = 36 bits, padded to the 5 bytes 68 80 40 10 00.
std::unique_ptr<DefineButtonCxformTag> cxform() {
  auto tag = std::make_unique<DefineButtonCxformTag>();
  tag->setId(4);
  tag->colorTransform().setMultipliers(128, 256, 256);
  tag->colorTransform().hasMultiply = true;
  return tag;
}

struct ButtonCase {
  const char* name;
  std::function<std::unique_ptr<SwfTag>()> build;
  std::string bytes;
};

// Records: 08 | 01 00 | 01 00 | identity matrix c9 00 00 40 00 00 | transform 44 00 | 00.
const std::string hitAreaRecords = "08 01 00 01 00 c9 00 00 40 00 00 44 00 00";

// The table is built on the first call and then shared. Its order matters:
// ReadFieldsMatchTheFormat picks rows 2 and 4 by index, so a row added in front of them would
// change what that test reads.
const std::vector<ButtonCase>& buttonCases() {
  static const std::vector<ButtonCase> cases = {
      {"DefineButton2 without condition actions", [] { return stageButton(0); },
       "93 08 03 00 00 00 00 " + hitAreaRecords},
      // The first action's size is its block (2 bytes) + 4, the last one's 0; the action
      // offset is the records block + 2.
      {"DefineButton2 with two condition actions", [] { return stageButton(2); },
       "9f 08 03 00 00 10 00 " + hitAreaRecords + " 06 00 01 00 07 00 00 00 08 00 06 00"},
      {"DefineButton2 tracking as a menu", menuButton,
       "a6 08 07 00 01 17 00 03 02 00 05 00 12 c8 ec 00 e9 00 40 10 03 00 00 00 00 00 00 00 00 00"
       " 02 00 96 03 00 00 61 00 06 00"},
      {"DefineButton", [] { return oldButton(true); }, "cb 01 04 00 09 01 00 02 00 00 00 07 00"},
      {"DefineButton with an empty action list", [] { return oldButton(false); },
       "ca 01 04 00 09 01 00 02 00 00 00 00"},
      {"DefineButtonCxform", cxform, "c7 05 04 00 68 80 40 10 00"},
  };
  return cases;
}

}  // namespace

TEST(ButtonTags, WriteAndReadBackByteForByte) {
  for (const ButtonCase& c : buttonCases()) {
    SCOPED_TRACE(c.name);
    const auto built = c.build();
    // Writing is checked first, against the table; reading then starts from the same table bytes,
    // not from the output.
    EXPECT_EQ(writtenTag(*built), c.bytes);
    expectReadsBackAs(*built, c.bytes);
  }
}

TEST(ButtonTags, ReadFieldsMatchTheFormat) {
  // Row 2 is the menu button and row 4 the DefineButton with an empty action list. The space keeps
  // the joined hex text in separate bytes.
  auto tags = parsedTags(buttonCases()[2].bytes + " " + buttonCases()[4].bytes);
  ASSERT_EQ(tags.size(), 2u);
  const auto& menu = dynamic_cast<DefineButton2Tag&>(*tags[0]);
  EXPECT_EQ(menu.getId(), 7);
  EXPECT_EQ(menu.trackAsMenu, 1);
  ASSERT_EQ(menu.records().size(), 1u);
  const ButtonRecord& record = *menu.records()[0];
  // Up is 1 and over is 2, so the two states together give 3.
  EXPECT_EQ(record.states, 0x03);
  EXPECT_EQ(record.characterId, 2);
  EXPECT_EQ(record.depth, 5);
  EXPECT_EQ(record.matrix->translateX, 200);
  EXPECT_EQ(record.matrix->translateY, -40);
  EXPECT_EQ(record.colorTransform->alphaMultiplier, 192);
  EXPECT_EQ(menu.conditions(), std::vector<uint16_t>{DefineButton2Tag::overUpToIdle});
  ASSERT_EQ(menu.actionLists().size(), 1u);
  EXPECT_EQ(menu.actionLists()[0]->actions().size(), 2u);

  // The action list of a DefineButton is kept even when it holds nothing but its end.
  const auto& old = dynamic_cast<DefineButtonTag&>(*tags[1]);
  ASSERT_EQ(old.actionLists().size(), 1u);
  EXPECT_TRUE(old.actionLists()[0]->actions().empty());
}

TEST(ButtonTags, TheActionOffsetSpansTheRecords) {
  // 2 (the offset field) + 1 (states) + 2 (id) + 2 (depth) + matrix + transform + 1 (end).
  auto button = stageButton(1);
  // The matrix and the transform are written alone to learn their sizes. Each fills whole bytes,
  // so the sizes can be added: here 6 and 2, which gives 2 + 1 + 2 + 2 + 6 + 2 + 1 = 16.
  SwfOutputBuffer matrix(6);
  button->records()[0]->matrix->write(matrix);
  SwfOutputBuffer transform(6);
  button->records()[0]->colorTransform->write(transform);
  const auto bytes = bytesFromHex(writtenTag(*button));
  // The offset field stands at bytes 5 and 6, after the two-byte header, the id and the menu flag.
  // The shift binds tighter than the |, so the second byte becomes the high one.
  EXPECT_EQ(bytes[5] | bytes[6] << 8, 2 + 1 + 2 + 2 + matrix.bytes().size() + transform.bytes().size() + 1);
}

TEST(ButtonTags, ARefusedOrTruncatedButtonEndsItsLists) {
  // Condition actions whose sizes never reach 0 end with the body; records without
  // their end byte end there too.
  for (const char* bytes : {"8a 08 03 00 00 05 00 00 06 00 01 00", "86 08 03 00 00 00 00 08"}) {
    // In the first body a single condition action with size 6 is followed by nothing; in the
    // second the states byte 08 is the last one. The test asks that parsing stops and still gives
    // one button, not what its lists hold.
    SCOPED_TRACE(bytes);
    auto tags = parsedTags(bytes);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_NE(dynamic_cast<DefineButton2Tag*>(tags[0].get()), nullptr);
  }
}

TEST(ButtonTags, RenumberingMovesIdsAndDepthsAndActionsOnlyWithAFrameOffset) {
  // shiftIds changes the button in place, so each round of the loop builds a new one.
  auto script = [] {
    auto button = std::make_unique<DefineButton2Tag>();
    button->setId(3);
    button->addButtonRecord(hitArea(1));
    auto gotoFrame = std::make_unique<ActionGotoFrame>();
    gotoFrame->frame = 2;
    button->addCondAction(DefineButton2Tag::overDownToOverUp, actions(std::move(gotoFrame)));
    return button;
  };
  for (int32_t frameOffset : {0, 5}) {
    SCOPED_TRACE(frameOffset);
    auto button = script();
    button->shiftIds(10, 20, frameOffset);
    EXPECT_EQ(button->getId(), 13);
    EXPECT_EQ(button->records()[0]->characterId, 11);
    EXPECT_EQ(button->records()[0]->depth, 21);
    const auto& gotoFrame = dynamic_cast<ActionGotoFrame&>(*button->actionLists()[0]->actions()[0]);
    // With offset 0 the target stays at frame 2; with 5 it becomes 7, while ids and depths move in
    // both rounds.
    EXPECT_EQ(gotoFrame.frame, 2 + frameOffset);
  }
  auto old = oldButton(true);
  old->shiftIds(10, 20, 0);
  EXPECT_EQ(old->getId(), 14);
  EXPECT_EQ(old->records()[0]->depth, 22);
  auto transform = cxform();
  // A DefineButtonCxform refers to a button by id and has no depth or frame, so just the first
  // offset counts: 4 + 10 = 14.
  transform->shiftIds(10, 20, 30);
  EXPECT_EQ(transform->getId(), 14);
}
