/*
 * Measures and writes an action that is just its code byte, except Call, whose zero length field
 * makes it 3 bytes.
 */
#include "ascompiler/codegen/SimpleActionItem.h"

#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/ActionWriter.h"

namespace quillora {

int32_t SimpleActionItem::size(int32_t /*version*/) {
  size_ = code_ == ActionOp::Call ? 3 : 1;
  return size_;
}

void SimpleActionItem::write(ActionWriter& writer) {
  writer.putU8(static_cast<uint32_t>(code_));
  if (code_ == ActionOp::Call) writer.putU16(0);
}

}  // namespace quillora
