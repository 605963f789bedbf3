#pragma once
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Like WaitForFrame, with the frame taken from the stack.
class ActionWaitForFrame2 : public ActionRecord {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::WaitForFrame2; }
  size_t size() const override { return 4; }

  uint8_t skipCount = 0;
};

}  // namespace quillora
