#pragma once
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Copies the top of the stack into a register, leaving the stack as it is.
class ActionStoreRegister : public ActionRecord {
 public:
  ActionStoreRegister() = default;
  explicit ActionStoreRegister(uint8_t registerNumber) : registerNumber(registerNumber) {}

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::StoreRegister; }
  size_t size() const override { return 4; }

  uint8_t registerNumber = 0;
};

}  // namespace quillora
