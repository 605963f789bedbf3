/*
 * Copies, measures and writes each kind of pushed value. The size and write of a kind must change
 * together: PushItem adds up the sizes for its length field before any value is written, so a byte
 * more or less here would make that length wrong. A clone is built anew from the stored datum and
 * shares nothing with its source.
 */
#include "ascompiler/codegen/PushValues.h"

#include "ascompiler/codegen/ActionWriter.h"

namespace quillora {

PushValuePtr PushString::clone() const {
  return std::make_unique<PushString>(text_);
}
int32_t PushString::size(int32_t) const {
  // Two bytes go to the type and the closing zero, so "abc" takes 5.
  return static_cast<int32_t>(text_.size()) + 2;
}
void PushString::write(ActionWriter& writer) const {
  writer.putU8(String);
  writer.putString(text_);
}

PushValuePtr PushNull::clone() const {
  return std::make_unique<PushNull>();
}
int32_t PushNull::size(int32_t) const {
  return 1;
}
void PushNull::write(ActionWriter& writer) const {
  writer.putU8(Null);
}

PushValuePtr PushUndefined::clone() const {
  return std::make_unique<PushUndefined>();
}
int32_t PushUndefined::size(int32_t) const {
  return 1;
}
void PushUndefined::write(ActionWriter& writer) const {
  writer.putU8(Undefined);
}

PushValuePtr PushRegister::clone() const {
  return std::make_unique<PushRegister>(number_);
}
int32_t PushRegister::size(int32_t) const {
  return 2;
}
void PushRegister::write(ActionWriter& writer) const {
  writer.putU8(Register);
  writer.putU8(static_cast<uint32_t>(number_));
}

PushValuePtr PushBoolean::clone() const {
  return std::make_unique<PushBoolean>(flag_);
}
int32_t PushBoolean::size(int32_t) const {
  return 2;
}
void PushBoolean::write(ActionWriter& writer) const {
  writer.putU8(Boolean);
  writer.putU8(flag_ ? 1 : 0);
}

PushValuePtr PushDouble::clone() const {
  return std::make_unique<PushDouble>(value_);
}
int32_t PushDouble::size(int32_t) const {
  // One type byte and the 8 bytes of the double.
  return 9;
}
void PushDouble::write(ActionWriter& writer) const {
  writer.putU8(Double);
  writer.putDouble(value_);
}

PushValuePtr PushInteger::clone() const {
  return std::make_unique<PushInteger>(value_);
}
int32_t PushInteger::size(int32_t) const {
  return 5;
}
void PushInteger::write(ActionWriter& writer) const {
  writer.putU8(Integer);
  // The cast keeps the two's complement bits, so -1 is written as 0xFFFFFFFF.
  writer.putU32(static_cast<uint32_t>(value_));
}

PushValuePtr PushConstant::clone() const {
  return std::make_unique<PushConstant>(index_);
}
// Index 255 still takes 2 bytes, 256 takes 3. The limit of 256 also stands in write() and in the
// constructor's choice of type, and all three have to agree.
int32_t PushConstant::size(int32_t) const {
  return index_ < 256 ? 2 : 3;
}
void PushConstant::write(ActionWriter& writer) const {
  if (index_ < 256) {
    writer.putU8(Constant8);
    writer.putU8(static_cast<uint32_t>(index_));
  } else {
    writer.putU8(Constant16);
    writer.putU16(static_cast<uint32_t>(index_));
  }
}

}  // namespace quillora
