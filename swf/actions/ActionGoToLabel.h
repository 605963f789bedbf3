#pragma once
#include <string>

#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Go to the frame carrying a label.
class ActionGoToLabel : public ActionRecord {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::GoToLabel; }
  uint16_t size() const override { return static_cast<uint16_t>(label.size() + 4); }

  std::string label;
};

}  // namespace quillora
