#pragma once
#include <vector>

#include "ascompiler/codegen/ActionItem.h"
#include "ascompiler/codegen/PushValue.h"

namespace quillora {

// A Push action (0x96) with its values in order: 0x96, the 16-bit length of the values,
// then each value. Consecutive pushes share one PushItem (ActionScriptCompiler::pushValue)
// until another action is appended, or until the Push action ends a measured branch
// (markBranchTarget, endsBranch), which closes it to merging. A Push whose values exceed
// 65535 bytes is a CodeGenException at size().
class PushItem : public ActionItem {
 public:
  explicit PushItem(PushValuePtr first);

  void append(PushValuePtr value) { values_.push_back(std::move(value)); }
  // Removes the last value and puts the given one in its place.
  void replaceLastValue(PushValuePtr value);
  const std::vector<PushValuePtr>& values() const { return values_; }
  PushValue* lastValue() const { return values_.empty() ? nullptr : values_.back().get(); }

  int32_t size(int32_t version) override;
  void write(ActionWriter& writer) override;

 private:
  std::vector<PushValuePtr> values_;
};

}  // namespace quillora
