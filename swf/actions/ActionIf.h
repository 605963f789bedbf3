#pragma once
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionCode.h"

namespace quillora {

// Jumps when the popped condition is true; the offset counts from the end of this record.
class ActionIf : public ActionBranch {
 public:
  uint8_t actionCode() const override { return ActionCode::If; }
};

}  // namespace quillora
