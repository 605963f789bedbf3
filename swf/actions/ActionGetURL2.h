#pragma once
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// GetURL with URL and target from the stack; the method byte holds the send method and
// the load-target/load-variables flags.
class ActionGetURL2 : public ActionRecord {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::GetURL2; }
  size_t size() const override { return 4; }

  uint8_t method = 0;
};

}  // namespace quillora
