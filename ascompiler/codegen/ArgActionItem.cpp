/*
 * Measures and writes actions that consist of a code, a 16-bit length and one number. The code
 * alone decides whether the number takes one byte or two; size() checks the value against that
 * field, and write() then stores it without checking again.
 */
#include "ascompiler/codegen/ArgActionItem.h"

#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/CodeGenException.h"

namespace quillora {

namespace {

bool hasByteValue(int32_t code) {
  return code == ActionOp::StoreRegister || code == ActionOp::GetURL2 || code == ActionOp::GotoFrame2;
}

}  // namespace

// Sets the size from the code at once; the value is not checked until size(), since a loop may
// still patch it.
ArgActionItem::ArgActionItem(int32_t code, int32_t value) : ActionItem(code), value_(value) {
  size_ = sizeForCode(code);
}

int32_t ArgActionItem::sizeForCode(int32_t code) {
  return hasByteValue(code) ? 4 : 5;
}

int32_t ArgActionItem::size(int32_t /*version*/) {
  // Checked here, before anything is written, so that a bad script produces no bytes.
  switch (code_) {
    case ActionOp::Break:
      throw CodeGenException("break outside a loop");
    case ActionOp::Continue:
      throw CodeGenException("continue outside a loop");
    case ActionOp::If:
    case ActionOp::Jump:
      checkedOffset(value_, "branch offset");
      break;
    case ActionOp::With:
      checkedU16(value_, "with block size");
      break;
    case ActionOp::GotoFrame:
      checkedU16(value_, "frame number");
      break;
    default:
      if (hasByteValue(code_) && (value_ < 0 || value_ > 0xFF)) {
        throw CodeGenException("action argument " + std::to_string(value_) + " does not fit its byte");
      }
      // Accepts signed and unsigned readings alike, so -1 and 65535 both pass and give the same
      // two bytes.
      if (!hasByteValue(code_)) checkedField(value_, -32768, 0xFFFF, "action argument");
      break;
  }
  size_ = sizeForCode(code_);
  return size_;
}

void ArgActionItem::write(ActionWriter& writer) {
  writer.putU8(static_cast<uint32_t>(code_) & 0xFFu);
  // The length leaves out the code and itself: 4 - 3 = 1 or 5 - 3 = 2.
  writer.putU16(static_cast<uint32_t>(size_ - 3));
  if (hasByteValue(code_)) {
    writer.putU8(static_cast<uint32_t>(value_));
  } else {
    writer.putU16(static_cast<uint32_t>(value_));
  }
}

}  // namespace quillora
