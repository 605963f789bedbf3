/*
 * Lays out a function as a header followed directly by its body. Measuring goes through the body
 * items first, because the header ends with the body's byte count; a function nested in the body
 * is measured by the same call.
 */
#include "ascompiler/codegen/DefineFunctionItem.h"

#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/CodeGenException.h"

namespace quillora {

DefineFunctionItem::DefineFunctionItem(std::string functionName, std::vector<std::string> parameterNames,
                                       ItemList bodyItems)
    : ActionItem(ActionOp::DefineFunction),
      functionName_(std::move(functionName)),
      parameterNames_(std::move(parameterNames)),
      bodyItems_(std::move(bodyItems)) {}

int32_t DefineFunctionItem::size(int32_t version) {
  // Code, length, name and zero byte, parameter count, body size: the name's length + 8.
  int64_t header = static_cast<int64_t>(functionName_.size()) + 8;
  // A function f with one parameter x has a header of 1 + 8 + 2 = 11 bytes.
  for (const std::string& name : parameterNames_) header += static_cast<int64_t>(name.size()) + 1;
  checkedU16(header - 3, "function header length");
  checkedU16(static_cast<int64_t>(parameterNames_.size()), "function parameter count");
  int64_t body = 0;
  // Each body item must be measured even though only the sum is used here: its own write() may
  // rely on what its size() kept.
  for (const ActionItemPtr& item : bodyItems_) body += item->size(version);
  checkedU16(body, "function body size");
  headerSize_ = static_cast<int32_t>(header);
  bodySize_ = static_cast<int32_t>(body);
  size_ = headerSize_ + bodySize_;
  return size_;
}

void DefineFunctionItem::write(ActionWriter& writer) {
  writer.putU8(ActionOp::DefineFunction);
  // Covers the header only, without code and length field: 8 for the 11-byte example. The body is
  // counted by its own field below.
  writer.putU16(static_cast<uint32_t>(headerSize_ - 3));
  writer.putString(functionName_);
  writer.putU16(static_cast<uint32_t>(parameterNames_.size()));
  for (const std::string& name : parameterNames_) writer.putString(name);
  writer.putU16(static_cast<uint32_t>(bodySize_));
  for (const ActionItemPtr& item : bodyItems_) item->write(writer);
}

}  // namespace quillora
