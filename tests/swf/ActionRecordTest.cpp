/*
 * Checks that action records turn into exact bytes and back. A table pairs a way to build each
 * record with its expected bytes, and two parameterised tests run over it: one writes the built
 * record and compares, the other reads the bytes through the factory and writes the result again.
 * The tests below the table cover what it can't show, such as insert positions, lengths that
 * disagree with the data, duplicate pool entries and frame shifting. The table's build functions
 * make a new record on each call, so no test sees another's changes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <typeinfo>

#include "support/TestSupport.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/actions/ActionConstantPool.h"
#include "swf/actions/ActionFactory.h"
#include "swf/actions/ActionGetURL.h"
#include "swf/actions/ActionGetURL2.h"
#include "swf/actions/ActionGoToLabel.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionGotoFrame2.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionJump.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/ActionSetTarget.h"
#include "swf/actions/ActionStoreRegister.h"
#include "swf/actions/ActionWaitForFrame.h"
#include "swf/actions/ActionWaitForFrame2.h"
#include "swf/actions/ActionWith.h"
#include "swf/actions/RawActionRecord.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using quillora::test::bytesFromHex;
using quillora::test::hex;

namespace {

// Writes into a fresh buffer, so the result holds this record alone. The count that write()
// returns goes out through the pointer when one is given, which lets a test compare it with the
// real byte count.
std::vector<uint8_t> written(ActionRecord& action, uint32_t* reported = nullptr) {
  SwfOutputBuffer buffer(6);
  const uint32_t count = action.write(buffer);
  if (reported) *reported = count;
  return buffer.bytes();
}

// The reader takes its data from an output buffer, so the bytes pass through one first. The tests
// that call this directly leave out the code byte, because a record's read() starts at the length
// field.
void load(SwfReader& reader, const std::vector<uint8_t>& bytes) {
  SwfOutputBuffer buffer(6);
  buffer.appendBytes(bytes);
  reader.loadBuffer(buffer);
}

// Reads one record the way a script reader does: code byte, then the record.
std::unique_ptr<ActionRecord> readOne(const std::vector<uint8_t>& bytes, uint32_t* consumed = nullptr) {
  SwfReader reader;
  load(reader, bytes);
  // The code byte is used up here to choose the class, so the count from read() does not include
  // it.
  auto record = createActionRecord(reader.readU8());
  const uint32_t count = record->read(reader);
  if (consumed) *consumed = count;
  return record;
}

// Wraps "create a T, then adjust it" as a function that can be stored in the table. The setUp
// function may be left empty, in which case the record stays as its default constructor made it.
template <typename T>
std::function<std::unique_ptr<ActionRecord>()> make(std::function<void(T&)> setUp = {}) {
  return [setUp] {
    auto action = std::make_unique<T>();
    if (setUp) setUp(*action);
    return action;
  };
}

// The row holds a function and not a finished record because test parameters are copied and a
// unique_ptr can't be. The bytes are text in the form hex() gives, lower case with single spaces,
// since they are compared as strings.
struct ActionCase {
  const char* name;
  std::function<std::unique_ptr<ActionRecord>()> build;
  const char* bytes;
  // Payload-free codes other than SetVariable are read as raw records.
  bool readsAsRaw = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures in
// place of a dump of the object's bytes.
void PrintTo(const ActionCase& c, std::ostream* out) {
  *out << c.name;
}

// Codes from 0x80 up are followed by a two-byte length, low byte first, that counts only the
// payload; lower codes stand alone. For GotoFrame the payload is the two bytes of 0x0102, so the
// row reads 81, 02 00, 02 01. A pushed double puts its high 32-bit word first, each word low byte
// first: 1.0 is 3FF00000 00000000 and becomes 00 00 f0 3f 00 00 00 00.
const ActionCase actionCases[] = {
    {"GotoFrame", make<ActionGotoFrame>([](auto& a) { a.frame = 0x0102; }), "81 02 00 02 01"},
    {"GetURL url only", [] { return std::make_unique<ActionGetURL>("u", ""); }, "83 03 00 75 00 00"},
    {"GetURL url and target", [] { return std::make_unique<ActionGetURL>("a", "_top"); },
     "83 07 00 61 00 5f 74 6f 70 00"},
    {"StoreRegister", [] { return std::make_unique<ActionStoreRegister>(3); }, "87 01 00 03"},
    {"ConstantPool", make<ActionConstantPool>([](auto& a) {
       // The length 7 is the two-byte count, three bytes for "ab" with its terminator and two for
       // "c".
       a.addConstant("ab");
       a.addConstant("c");
     }),
     "88 07 00 02 00 61 62 00 63 00"},
    {"ConstantPool empty", make<ActionConstantPool>(), "88 02 00 00 00"},
    {"WaitForFrame", [] { return std::make_unique<ActionWaitForFrame>(7, 2); }, "8a 03 00 07 00 02"},
    {"SetTarget", [] { return std::make_unique<ActionSetTarget>("/x"); }, "8b 03 00 2f 78 00"},
    {"SetTarget back to the movie", make<ActionSetTarget>(), "8b 01 00 00"},
    {"GoToLabel", make<ActionGoToLabel>([](auto& a) { a.label = "go"; }), "8c 03 00 67 6f 00"},
    {"WaitForFrame2", make<ActionWaitForFrame2>([](auto& a) { a.skipCount = 4; }), "8d 01 00 04"},
    {"With without name", make<ActionWith>([](auto& a) { a.blockSize = 10; }), "94 02 00 0a 00"},
    {"With with name", make<ActionWith>([](auto& a) {
       a.blockSize = 10;
       // A name adds its text and terminator to the payload, so the length grows from 2 to 4.
       // Without one, not even an empty string is written.
       a.name = "o";
     }),
     "94 04 00 0a 00 6f 00"},
    {"Push string integer boolean", make<ActionPush>([](auto& a) {
       // Each entry is a type byte and its value: 3 bytes for the string, 5 for the integer and 2
       // for the boolean, which gives the length 0x0a.
       a.addString("a");
       a.addInteger(1);
       a.addBoolean(true);
     }),
     "96 0a 00 00 61 00 07 01 00 00 00 05 01"},
    {"Push double 1.0", make<ActionPush>([](auto& a) { a.addDouble(1.0); }),
     "96 09 00 06 00 00 f0 3f 00 00 00 00"},
    {"Push double with both words set", make<ActionPush>([](auto& a) { a.addDouble(0.1); }),
     "96 09 00 06 99 99 b9 3f 9a 99 99 99"},
    {"Push float", make<ActionPush>([](auto& a) { a.addFloat(1.5f); }), "96 05 00 01 00 00 c0 3f"},
    {"Push negative integer", make<ActionPush>([](auto& a) { a.addInteger(-2); }), "96 05 00 07 fe ff ff ff"},
    {"Push valueless and small entries", make<ActionPush>([](auto& a) {
       // Null and undefined are a type byte alone. The entries take 1, 1, 2, 2, 2 and 3 bytes, 11
       // in all, or 0x0b.
       a.addNull();
       a.addUndefined();
       a.addRegister(2);
       a.addBoolean(false);
       a.addConstant8(5);
       a.addConstant16(0x0102);
     }),
     "96 0b 00 02 03 04 02 05 00 08 05 09 02 01"},
    {"Push from text", [] { return std::make_unique<ActionPush>("hi"); }, "96 04 00 00 68 69 00"},
    {"Jump backwards", make<ActionJump>([](auto& a) { a.branchOffset = -5; }), "99 02 00 fb ff"},
    {"GetURL2", make<ActionGetURL2>([](auto& a) { a.method = 0x40; }), "9a 01 00 40"},
    {"If", make<ActionIf>([](auto& a) { a.branchOffset = 7; }), "9d 02 00 07 00"},
    {"GotoFrame2 play", [] { return std::make_unique<ActionGotoFrame2>(true); }, "9f 01 00 01"},
    {"GotoFrame2 stop", [] { return std::make_unique<ActionGotoFrame2>(false); }, "9f 01 00 00"},
    {"GotoFrame2 play with scene bias", make<ActionGotoFrame2>([](auto& a) {
       // The bias takes two more payload bytes, which are absent in the two rows above where its
       // flag is not set.
       a.flags = ActionGotoFrame2::PlayFlag | ActionGotoFrame2::SceneBiasFlag;
       a.sceneBias = 2;
     }),
     "9f 03 00 03 02 00"},
    {"Raw with payload",
     [] { return std::make_unique<RawActionRecord>(0x8E, bytesFromHex("01 02 03 04 05")); },
     "8e 05 00 01 02 03 04 05"},
    {"Raw long code with empty payload", [] { return std::make_unique<RawActionRecord>(0x8E); }, "8e 00 00"},
    {"Raw short code", [] { return std::make_unique<RawActionRecord>(0x3C); }, "3c", true},
    {"SetVariable", make<ActionSetVariable>(), "1d"},
    {"Stop", make<ActionStop>(), "07", true},
    {"Play", make<ActionPlay>(), "06", true},
    {"CallMethod", make<ActionCallMethod>(), "52", true},
};

class ActionBytes : public testing::TestWithParam<ActionCase> {};

// Three sizes must agree: what write() reports, what size() predicts and what was really written.
// All of them include the code byte and, where there is one, the length field.
TEST_P(ActionBytes, WritesExactlyItsSize) {
  auto action = GetParam().build();
  uint32_t reported = 0;
  const auto bytes = written(*action, &reported);
  EXPECT_EQ(hex(bytes), GetParam().bytes);
  EXPECT_EQ(reported, bytes.size());
  EXPECT_EQ(action->size(), bytes.size());
  EXPECT_EQ(action->actionCode(), bytes[0]);
}

TEST_P(ActionBytes, ReadsBackToTheSameBytes) {
  const auto bytes = bytesFromHex(GetParam().bytes);
  uint32_t consumed = 0;
  auto read = readOne(bytes, &consumed);
  // For "81 02 00 02 01" this expects 4, as readOne() took the code byte before the record was
  // read.
  EXPECT_EQ(consumed, bytes.size() - 1);
  EXPECT_EQ(hex(written(*read)), GetParam().bytes);
  auto built = GetParam().build();
  // typeid asks for the exact class, so rows whose code comes back as a raw record need the flag.
  // The 0x8E rows build a RawActionRecord themselves and pass the exact comparison without it.
  if (GetParam().readsAsRaw) {
    EXPECT_NE(dynamic_cast<RawActionRecord*>(read.get()), nullptr);
  } else {
    EXPECT_EQ(typeid(*read), typeid(*built));
  }
}

// GoogleTest accepts no spaces in test names, so only letters and digits are kept. Row names must
// still differ after that, since duplicate names are rejected.
INSTANTIATE_TEST_SUITE_P(Actions, ActionBytes, testing::ValuesIn(actionCases),
                         [](const testing::TestParamInfo<ActionCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             // isalnum() is undefined for negative values, which a plain char can
                             // hold, hence the cast.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// Each add returns the bytes its entry takes, type byte included. Position -1 or one past the end
// appends. The order grows from integer to string, integer, then null goes between them, the
// double to the end and the constant before it. The sizes 5 + 4 + 1 + 9 + 3 give the dataLength of
// 22, written as 0x16.
TEST(ActionPush, AddReportsWhatItAddsAndInsertsBeforeThePosition) {
  ActionPush push;
  EXPECT_EQ(push.addInteger(1, -1), 5);
  EXPECT_EQ(push.addString("xy", 0), 4);
  EXPECT_EQ(push.addNull(1), 1);
  EXPECT_EQ(push.addDouble(1.0, 99), 9);  // past the end: appended
  EXPECT_EQ(push.addConstant16(1, 3), 3);
  EXPECT_EQ(push.dataLength, 22);
  ASSERT_EQ(push.entries.size(), 5u);
  EXPECT_EQ(push.entries[0].type, ActionPush::String);
  EXPECT_EQ(push.entries[1].type, ActionPush::Null);
  EXPECT_EQ(push.entries[2].type, ActionPush::Integer);
  EXPECT_EQ(push.entries[3].type, ActionPush::Constant16);
  EXPECT_EQ(push.entries[4].type, ActionPush::Double);
  EXPECT_EQ(hex(written(push)), "96 16 00 00 78 79 00 02 07 01 00 00 00 09 01 00 06 00 00 f0 3f 00 00 00 00");

  push.clear();
  EXPECT_TRUE(push.entries.empty());
  // A length of zero shows that clear() resets the byte count along with the entries.
  EXPECT_EQ(hex(written(push)), "96 00 00");
}

TEST(ActionPush, ReadsNonCanonicalValuesBackUnchanged) {
  // A boolean byte of 2, a NaN float with a payload and an unknown type (read as null)
  const auto read = readOne(bytesFromHex("96 07 00 05 02 01 01 00 c0 7f"));
  // Turning the boolean into true or false would write 01 for the 02, and the float's bits,
  // 7fc00001, must keep their lowest bit.
  EXPECT_EQ(hex(written(*read)), "96 07 00 05 02 01 01 00 c0 7f");
  const auto unknown = readOne(bytesFromHex("96 02 00 0c 0d"));
  auto& push = dynamic_cast<ActionPush&>(*unknown);
  // An unknown type uses up only its type byte, so 0c and 0d become two entries.
  ASSERT_EQ(push.entries.size(), 2u);
  EXPECT_EQ(push.entries[0].type, ActionPush::Null);
  EXPECT_EQ(push.entries[1].type, ActionPush::Null);
}

TEST(ActionPush, ReadingIntoAFilledPushKeepsTheLengthConsistent) {
  ActionPush push("a");
  SwfReader reader;
  load(reader, bytesFromHex("02 00 08 05"));
  // Reading adds to the entries already there: 3 bytes for "a" and 2 for the constant make a
  // length of 5, and code and length field bring size() to 8.
  push.read(reader);
  ASSERT_EQ(push.entries.size(), 2u);
  EXPECT_EQ(hex(written(push)), "96 05 00 00 61 00 08 05");
  EXPECT_EQ(push.size(), 8);
}

TEST(ActionPush, AStringRunningPastTheDeclaredLengthStopsAtIt) {
  SwfReader reader;
  // Declared 3 bytes, but the string's terminator comes only after "abc".
  load(reader, bytesFromHex("03 00 00 61 62 63 00 07"));
  ActionPush push;
  // Two length bytes and three declared bytes make 5. The text is still read up to its terminator,
  // but the reader ends at the declared end, where the next record would start.
  EXPECT_EQ(push.read(reader), 5u);
  EXPECT_EQ(reader.position(), 5);
  ASSERT_EQ(push.entries.size(), 1u);
  EXPECT_EQ(push.entries[0].text, "abc");
  EXPECT_EQ(push.size(), written(push).size());
}

TEST(ActionPush, ADeclaredLengthBeyondTheDataEndsWithTheData) {
  SwfReader reader;
  load(reader, bytesFromHex("ff ff 07 01 00 00 00 02 06"));
  ActionPush push;
  push.read(reader);
  // The integer and the null are complete; the last byte, 06, opens a double with no value behind
  // it and still counts as an entry.
  EXPECT_EQ(push.entries.size(), 3u);
  EXPECT_EQ(reader.bytesLeft(), 0);
  EXPECT_EQ(push.size(), written(push).size());
}

// The second "c" neither moves nor repeats the first, so indexes already handed out by then stay
// valid. Lookup compares whole texts and respects case: "a" doesn't match "ab".
TEST(ActionConstantPool, AddsEachTextOnceAndFindsItByIndex) {
  ActionConstantPool pool;
  pool.addConstant("c");
  pool.addConstant("ab", 0);
  pool.addConstant("c", 0);  // already there: unchanged
  pool.addConstant("z", 7);  // past the end: appended
  ASSERT_EQ(pool.constants, (std::vector<std::string>{"ab", "c", "z"}));
  EXPECT_EQ(pool.indexOf("c"), 1);
  EXPECT_EQ(pool.indexOf("C"), -1);
  EXPECT_EQ(pool.indexOf("a"), -1);
  pool.clear();
  EXPECT_TRUE(pool.constants.empty());
}

// Pushes refer to the pool by index, so dropping the second "a" would leave index 2 pointing at
// nothing.
TEST(ActionConstantPool, ReadingKeepsDuplicatesSoIndexesStay) {
  const auto read = readOne(bytesFromHex("88 08 00 03 00 61 00 62 00 61 00"));
  EXPECT_EQ(dynamic_cast<ActionConstantPool&>(*read).constants, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(ActionConstantPool, AHugeCountOrLengthReadsOnlyWhatIsThere) {
  // Both length and count claim 65535, but the data ends after "b", which even lacks its
  // terminator and is kept all the same.
  const auto read = readOne(bytesFromHex("88 ff ff ff ff 61 00 62"));
  auto& pool = dynamic_cast<ActionConstantPool&>(*read);
  EXPECT_EQ(pool.constants, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(pool.size(), written(pool).size());
}

TEST(RawActionRecord, APayloadCutShortIsWrittenAsIt) {
  uint32_t consumed = 0;
  const auto read = readOne(bytesFromHex("8e 10 00 01 02"), &consumed);
  // The length field's two bytes plus the two payload bytes present, though 16 were declared.
  // Writing then uses the real length, 2.
  EXPECT_EQ(consumed, 4u);
  EXPECT_EQ(hex(written(*read)), "8e 02 00 01 02");
  EXPECT_EQ(read->size(), 5);
}

TEST(ActionRecord, FrameNumbersShiftAndWrapOtherRecordsIgnoreTheOffset) {
  ActionGotoFrame gotoFrame;
  gotoFrame.frame = 0xFFFE;
  gotoFrame.shiftIds(100, 100, 3);
  // 65534 + 3 is 65537, which wraps to 1 in 16 bits.
  EXPECT_EQ(gotoFrame.frame, 1);
  ActionWaitForFrame wait(10, 1);
  wait.shiftIds(100, 100, -4);
  EXPECT_EQ(wait.frame, 6);
  ActionJump jump;
  jump.branchOffset = 9;
  jump.shiftIds(1, 1, 1);
  EXPECT_EQ(jump.branchOffset, 9);
}

TEST(ActionRecord, SelfIsTheRecord) {
  ActionStop stop;
  EXPECT_EQ(stop.self(), &stop);
}

}  // namespace
