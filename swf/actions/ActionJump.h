#pragma once
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionCode.h"

namespace quillora {

// Unconditional forward or backward jump; the offset counts from the end of this record.
class ActionJump : public ActionBranch {
 public:
  uint8_t actionCode() const override { return ActionCode::Jump; }
};

}  // namespace quillora
