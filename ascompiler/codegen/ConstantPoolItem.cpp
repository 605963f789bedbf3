/*
 * Measures the pool's strings, then writes them in list order, since a string's position is its
 * index.
 */
#include "ascompiler/codegen/ConstantPoolItem.h"

#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/CodeGenException.h"

namespace quillora {

ConstantPoolItem::ConstantPoolItem(std::vector<std::string> strings)
    : ActionItem(ActionOp::ConstantPool), strings_(std::move(strings)) {}

int32_t ConstantPoolItem::size(int32_t /*version*/) {
  // Starts with the two count bytes. For "a" and "bc" the length is 2 + 2 + 3 = 7.
  int64_t length = 2;
  for (const std::string& text : strings_) length += static_cast<int64_t>(text.size()) + 1;
  checkedU16(static_cast<int64_t>(strings_.size()), "constant pool count");
  checkedU16(length, "constant pool length");
  // Adds the code and the length field, so that example takes 10 bytes in all.
  size_ = static_cast<int32_t>(length) + 3;
  return size_;
}

void ConstantPoolItem::write(ActionWriter& writer) {
  writer.putU8(ActionOp::ConstantPool);
  writer.putU16(static_cast<uint32_t>(size_ - 3));
  writer.putU16(static_cast<uint32_t>(strings_.size()));
  for (const std::string& text : strings_) writer.putString(text);
}

}  // namespace quillora
