#pragma once
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Unconditional forward or backward jump; the offset counts from the end of this record.
class ActionJump : public ActionRecord {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::Jump; }
  uint16_t size() const override { return 5; }

  int16_t branchOffset = 0;
};

}  // namespace quillora
