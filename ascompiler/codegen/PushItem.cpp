/*
 * Measures and writes one Push action that holds several values. size() has to run before write(),
 * with the version being written, because the length field comes from the stored size_.
 */
#include "ascompiler/codegen/PushItem.h"

#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/CodeGenException.h"

namespace quillora {

PushItem::PushItem(PushValuePtr first) : ActionItem(ActionOp::Push) {
  values_.push_back(std::move(first));
}

void PushItem::replaceLastValue(PushValuePtr value) {
  if (!values_.empty()) values_.pop_back();
  values_.push_back(std::move(value));
}

int32_t PushItem::size(int32_t version) {
  int64_t length = 0;
  for (const PushValuePtr& value : values_) length += value->size(version);
  checkedU16(length, "push length");
  // The 3 bytes are the action code and the 16-bit length: an integer (5) and a null (1) give
  // length 6 and size 9.
  size_ = static_cast<int32_t>(length) + 3;
  return size_;
}

void PushItem::write(ActionWriter& writer) {
  writer.putU8(ActionOp::Push);
  writer.putU16(static_cast<uint32_t>(size_ - 3));
  for (const PushValuePtr& value : values_) value->write(writer);
}

}  // namespace quillora
