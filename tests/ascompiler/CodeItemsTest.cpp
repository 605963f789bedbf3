// Byte layouts of the code items and push values, and the fields they refuse to truncate.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/ArgActionItem.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/codegen/ConstantPoolItem.h"
#include "ascompiler/codegen/PushItem.h"
#include "ascompiler/codegen/PushValues.h"
#include "ascompiler/codegen/ScriptBlockItem.h"
#include "ascompiler/codegen/SimpleActionItem.h"
#include "support/TestSupport.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Measures the item, then writes it into an array of exactly that size.
std::string itemHex(ActionItem& item, int32_t version) {
  // An item that cannot be written throws from size(), so nothing is written for it. The array has
  // no slack: a write() that produces more than size() promised makes the writer throw.
  std::vector<uint8_t> bytes(static_cast<size_t>(item.size(version)));
  ActionWriter writer(version, bytes.data(), bytes.size());
  item.write(writer);
  // Catches the opposite mismatch, an item that writes fewer bytes than it measured and would
  // leave zeros at the end.
  EXPECT_EQ(writer.position(), bytes.size());
  return hex(bytes);
}

// Does for a bare push value what itemHex does for a whole action. The measured size includes the
// type byte, so a null value takes 1 byte and the integer 1 takes 5. The version is fixed at 5.
std::string valueHex(const PushValue& value) {
  std::vector<uint8_t> bytes(static_cast<size_t>(value.size(5)));
  ActionWriter writer(5, bytes.data(), bytes.size());
  value.write(writer);
  EXPECT_EQ(writer.position(), bytes.size());
  return hex(bytes);
}

// A handler record stand-in: fixed bytes and event flags.
class FakeRecord : public ActionItem {
 public:
  FakeRecord(std::vector<uint8_t> bytes, int32_t flags)
      : ActionItem(0), bytes_(std::move(bytes)), flags_(flags) {}
  int32_t size(int32_t) override { return static_cast<int32_t>(bytes_.size()); }
  void write(ActionWriter& writer) override {
    for (uint8_t b : bytes_) writer.putU8(b);
  }
  // Read by the clip layout, which combines the flags of its records. The button layout shows no
  // trace of them: the flags 8 and 4 in the cases below do not appear in the expected bytes.
  int32_t eventFlags() const override { return flags_; }

 private:
  std::vector<uint8_t> bytes_;
  int32_t flags_;
};

// The results of make_unique can only be moved, and a braced initializer list would have to copy
// them. The arguments are therefore taken by value and moved in one at a time; the comma fold
// keeps them in argument order.
template <typename... Items>
ItemList itemsOf(Items... items) {
  ItemList result;
  (result.push_back(std::move(items)), ...);
  return result;
}

}  // namespace

TEST(PushValues, Bytes) {
  // Integers and indices are little-endian, but a double is written as two 32-bit halves, the high
  // one first. For 1.0, which is 0x3FF0000000000000, that gives 00 00 f0 3f and then four zero
  // bytes. A pool index up to 255 takes type 8 and one byte; from 256 it takes type 9 and two
  // bytes, so 300 (0x012C) becomes 2c 01.
  const struct {
    std::function<PushValuePtr()> make;
    int32_t type;
    std::string bytes;
  } cases[] = {
      {[] { return std::make_unique<PushString>("ab"); }, 0, "00 61 62 00"},
      {[] { return std::make_unique<PushString>(""); }, 0, "00 00"},
      {[] { return std::make_unique<PushNull>(); }, 2, "02"},
      {[] { return std::make_unique<PushUndefined>(); }, 3, "03"},
      {[] { return std::make_unique<PushRegister>(0); }, 4, "04 00"},
      {[] { return std::make_unique<PushBoolean>(true); }, 5, "05 01"},
      {[] { return std::make_unique<PushBoolean>(false); }, 5, "05 00"},
      {[] { return std::make_unique<PushDouble>(1.0); }, 6, "06 00 00 f0 3f 00 00 00 00"},
      {[] { return std::make_unique<PushDouble>(-2.5); }, 6, "06 00 00 04 c0 00 00 00 00"},
      {[] { return std::make_unique<PushInteger>(1); }, 7, "07 01 00 00 00"},
      {[] { return std::make_unique<PushInteger>(-2); }, 7, "07 fe ff ff ff"},
      {[] { return std::make_unique<PushConstant>(3); }, 8, "08 03"},
      {[] { return std::make_unique<PushConstant>(255); }, 8, "08 ff"},
      {[] { return std::make_unique<PushConstant>(256); }, 9, "09 00 01"},
      {[] { return std::make_unique<PushConstant>(300); }, 9, "09 2c 01"},
  };
  for (const auto& c : cases) {
    PushValuePtr value = c.make();
    EXPECT_EQ(value->type(), c.type) << c.bytes;
    EXPECT_EQ(valueHex(*value), c.bytes);
    // A clone must write the same bytes as its source. The temporary clone lives until the end of
    // the full expression, so the reference passed to valueHex stays valid.
    EXPECT_EQ(valueHex(*value->clone()), c.bytes);
  }
}

// Codes below 0x80 stand alone as one byte, such as Pop. Codes from 0x80 up are followed by a
// 16-bit payload length, which is written even when it is zero, as for Call. Branch offsets are
// signed, so -5 is stored as 0xFFFB, giving fb ff.
TEST(ActionItems, Bytes) {
  const struct {
    std::function<ActionItemPtr()> make;
    int32_t version;
    std::string bytes;
  } cases[] = {
      {[] { return std::make_unique<SimpleActionItem>(ActionOp::Pop); }, 5, "17"},
      {[] { return std::make_unique<SimpleActionItem>(ActionOp::Call); }, 5, "9e 00 00"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::If, 5); }, 5, "9d 02 00 05 00"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::Jump, -5); }, 5, "99 02 00 fb ff"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::Jump, 32767); }, 5, "99 02 00 ff 7f"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::Jump, -32768); }, 5, "99 02 00 00 80"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::With, 300); }, 5, "94 02 00 2c 01"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::GotoFrame, 4); }, 5, "81 02 00 04 00"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::StoreRegister, 0); }, 5, "87 01 00 00"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::GetURL2, 0xC2); }, 5, "9a 01 00 c2"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::GotoFrame2, 1); }, 5, "9f 01 00 01"},
      {[] {
         // Two values share one Push action. The length 8 is 3 bytes for the string (type, x,
         // terminator) plus 5 for the integer.
         auto push = std::make_unique<PushItem>(std::make_unique<PushString>("x"));
         push->append(std::make_unique<PushInteger>(5));
         return push;
       },
       5, "96 08 00 00 78 00 07 05 00 00 00"},
      {[] {
         // The replaced value must leave nothing behind: the length stays 2 and only the false
         // value is written.
         auto push = std::make_unique<PushItem>(std::make_unique<PushBoolean>(true));
         push->replaceLastValue(std::make_unique<PushBoolean>(false));
         return push;
       },
       5, "96 02 00 05 00"},
      {[] { return std::make_unique<ConstantPoolItem>(std::vector<std::string>{"x"}); }, 5,
       "88 04 00 01 00 78 00"},
      {[] {
         // The length 7 covers the 2-byte count, 3 bytes for ab with its terminator and 2 for c.
         return std::make_unique<ConstantPoolItem>(std::vector<std::string>{"ab", "c"});
       },
       6, "88 07 00 02 00 61 62 00 63 00"},
      {[] { return std::make_unique<ConstantPoolItem>(std::vector<std::string>{}); }, 5, "88 02 00 00 00"},
      // Frame actions: the items in order.
      {[] {
         return std::make_unique<ScriptBlockItem>(
             SyntaxNodeKind::Array, itemsOf(std::make_unique<PushItem>(std::make_unique<PushNull>()),
                                            std::make_unique<SimpleActionItem>(ActionOp::Pop)));
       },
       5, "96 01 00 02 17"},
      // Button condition records: each preceded by the offset to the next, 0 before the last.
      {[] {
         // The offset counts from its own field: 2 bytes for the field plus the 2 record bytes aa
         // bb gives 4, which lands on the next record's offset.
         return std::make_unique<ScriptBlockItem>(
             SyntaxNodeKind::Button,
             itemsOf(std::make_unique<FakeRecord>(std::vector<uint8_t>{0xAA, 0xBB}, 8),
                     std::make_unique<FakeRecord>(std::vector<uint8_t>{0xCC}, 4)));
       },
       6, "04 00 aa bb 00 00 cc"},
      // Clip action records: reserved word, OR of the flags, records, end flag; 16-bit
      // flags before SWF 6, 32-bit from SWF 6.
      {[] {
         // 0x11 | 0x101 is 0x111, written as 11 01. The bit that both records share is counted
         // once, so adding the flags would give a wrong word.
         return std::make_unique<ScriptBlockItem>(
             SyntaxNodeKind::MovieClip,
             itemsOf(std::make_unique<FakeRecord>(std::vector<uint8_t>{0xAA}, 0x11),
                     std::make_unique<FakeRecord>(std::vector<uint8_t>{0xBB}, 0x101)));
       },
       5, "00 00 11 01 aa bb 00 00"},
      {[] {
         // The same records as above, with the flags and the end flag each grown to four bytes.
         return std::make_unique<ScriptBlockItem>(
             SyntaxNodeKind::MovieClip,
             itemsOf(std::make_unique<FakeRecord>(std::vector<uint8_t>{0xAA}, 0x11),
                     std::make_unique<FakeRecord>(std::vector<uint8_t>{0xBB}, 0x101)));
       },
       6, "00 00 11 01 00 00 aa bb 00 00 00 00"},
      {[] { return std::make_unique<ScriptBlockItem>(SyntaxNodeKind::MovieClip, ItemList()); }, 6,
       "00 00 00 00 00 00 00 00 00 00"},
  };
  for (const auto& c : cases) {
    ActionItemPtr item = c.make();
    EXPECT_EQ(itemHex(*item, c.version), c.bytes);
  }
}

// Break and Continue measure the same as Jump, so distances worked out before the placeholders are
// patched still hold afterwards. The 5 bytes are code, 16-bit length and 16-bit argument; the
// 4-byte actions have a one-byte argument.
TEST(ActionItems, SizesOfBranchesDoNotDependOnTheVersion) {
  for (int32_t code : {ActionOp::If, ActionOp::Jump, ActionOp::With, ActionOp::Break, ActionOp::Continue}) {
    EXPECT_EQ(ArgActionItem::sizeForCode(code), 5) << code;
  }
  for (int32_t code : {ActionOp::StoreRegister, ActionOp::GetURL2, ActionOp::GotoFrame2}) {
    EXPECT_EQ(ArgActionItem::sizeForCode(code), 4) << code;
  }
}

// Values that do not fit their fields are refused when the item is measured, before any
// byte is written, instead of being cut to 16 bits.
TEST(ActionItems, RefuseFieldsThatDoNotFit) {
  // Several cases sit one step outside their range: branch offsets run from -32768 to 32767, a
  // with block size stops at 65535 and a register number at 255. Break and Continue are refused
  // whatever their argument, because they have no action of their own to write.
  const struct {
    std::function<ActionItemPtr()> make;
    const char* message;
  } cases[] = {
      {[] { return std::make_unique<ArgActionItem>(ActionOp::Break, 0); }, "break outside a loop"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::Continue, 0); }, "continue outside a loop"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::If, 32768); }, "branch offset 32768"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::Jump, -32769); }, "branch offset -32769"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::With, 65536); }, "with block size"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::GotoFrame, -1); }, "frame number -1"},
      {[] { return std::make_unique<ArgActionItem>(ActionOp::StoreRegister, 256); }, "does not fit its byte"},
      {[] { return std::make_unique<PushItem>(std::make_unique<PushString>(std::string(65534, 'a'))); },
       "push length 65536"},
      {[] {
         // With the terminators and the 2-byte count, the payload is 2 + 40001 + 30001 = 70004
         // bytes, over the 65535 that the length field can hold.
         return std::make_unique<ConstantPoolItem>(
             std::vector<std::string>{std::string(40000, 'a'), std::string(30000, 'b')});
       },
       "constant pool length"},
      {[] {
         // The first record's offset would be 65534 + 2 = 65536, one more than 16 bits can hold.
         return std::make_unique<ScriptBlockItem>(
             SyntaxNodeKind::Button, itemsOf(std::make_unique<FakeRecord>(std::vector<uint8_t>(65534, 0), 8),
                                             std::make_unique<FakeRecord>(std::vector<uint8_t>{0xCC}, 4)));
       },
       "button record offset"},
  };
  for (const auto& c : cases) {
    ActionItemPtr item = c.make();
    try {
      // Only size() is called, so the exception has to come from measuring and not from write().
      item->size(6);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const CodeGenException& e) {
      EXPECT_NE(e.getMessage().find(c.message), std::string::npos) << e.getMessage();
    }
  }
  // The largest values that fit are written.
  PushItem longest(std::make_unique<PushString>(std::string(65533, 'a')));
  // Type byte, 65533 characters and terminator fill the length field exactly at 65535. The
  // action's code and length field add 3 more, so the size itself may exceed 16 bits.
  EXPECT_EQ(longest.size(6), 65538);
}

TEST(ActionWriter, RefusesToWritePastTheMeasuredEnd) {
  std::vector<uint8_t> bytes(3);
  ActionWriter writer(6, bytes.data(), bytes.size());
  writer.putU16(0x1234);
  // One byte is left here. Both this call and the string, which needs 2 bytes with its terminator,
  // must fail without writing a part or moving the position; the putU8 below then still fits, and
  // its 7 ends up as the third byte.
  EXPECT_THROW(writer.putU16(1), CodeGenException);
  EXPECT_THROW(writer.putString("a"), CodeGenException);
  writer.putU8(7);
  EXPECT_EQ(hex(bytes), "34 12 07");
}
