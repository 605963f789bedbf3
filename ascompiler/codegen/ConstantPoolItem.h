#pragma once
#include <string>
#include <vector>

#include "ascompiler/codegen/ActionItem.h"

namespace quillora {

// The ConstantPool action (0x88): 0x88, the 16-bit length, the 16-bit string count, each
// string with a zero byte. The pool that CodeGenContext collects never exceeds these
// fields; size() still refuses one that would (CodeGenException).
class ConstantPoolItem : public ActionItem {
 public:
  explicit ConstantPoolItem(std::vector<std::string> strings);

  const std::vector<std::string>& strings() const { return strings_; }

  int32_t size(int32_t version) override;
  void write(ActionWriter& writer) override;

 private:
  std::vector<std::string> strings_;
};

}  // namespace quillora
