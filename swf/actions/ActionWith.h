#pragma once
#include <string>

#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Runs the next block-size bytes of actions with the popped object as scope.
class ActionWith : public ActionRecord {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::With; }
  size_t size() const override { return name.empty() ? 5 : name.size() + 6; }

  uint16_t blockSize = 0;
  // Usually empty, and then not written at all.
  std::string name;
};

}  // namespace quillora
