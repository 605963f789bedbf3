/*
 * Writes a GetURL action whose URL and target are fixed text stored in the action itself, not
 * taken from the stack.
 */
#include "ascompiler/codegen/GetUrlItem.h"

#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/CodeGenException.h"

namespace quillora {

GetUrlItem::GetUrlItem(std::string urlText, std::string targetText)
    : ActionItem(ActionOp::GetURL), urlText_(std::move(urlText)), targetText_(std::move(targetText)) {}

int32_t GetUrlItem::size(int32_t /*version*/) {
  // Code, length, and the two strings with their zero bytes.
  const int64_t length =
      static_cast<int64_t>(urlText_.size()) + 1 + static_cast<int64_t>(targetText_.size()) + 1;
  // Both strings share this one limit, zero bytes included.
  checkedU16(length, "GetURL length");
  // For the URL "a" and an empty target the length is 2 + 1 = 3, and the action takes 6 bytes.
  size_ = static_cast<int32_t>(length) + 3;
  return size_;
}

void GetUrlItem::write(ActionWriter& writer) {
  writer.putU8(ActionOp::GetURL);
  writer.putU16(static_cast<uint32_t>(size_ - 3));
  writer.putString(urlText_);
  writer.putString(targetText_);
}

}  // namespace quillora
