#pragma once
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Go to the frame on the stack (number or label) and play or stop.
class ActionGotoFrame2 : public ActionRecord {
 public:
  static constexpr uint8_t PlayFlag = 0x01;
  static constexpr uint8_t SceneBiasFlag = 0x02;

  ActionGotoFrame2() = default;
  explicit ActionGotoFrame2(bool play) : flags(play ? PlayFlag : 0) {}

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::GotoFrame2; }
  size_t size() const override { return 4 + ((flags & SceneBiasFlag) ? 2 : 0) + (extraZero ? 1 : 0); }

  uint8_t flags = 0;
  uint16_t sceneBias = 0;
  // Where the enclosing tag body ends, set by the DoAction reader (0: unknown). Some
  // writers follow this record with a stray 0 byte; it is kept as part of the record,
  // unless it is the script's own End action.
  uint32_t endOfTag = 0;
  bool extraZero = false;
};

}  // namespace quillora
