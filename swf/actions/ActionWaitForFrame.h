#pragma once
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Skips the next skip-count actions while the frame is not loaded yet.
class ActionWaitForFrame : public ActionRecord {
 public:
  ActionWaitForFrame() = default;
  ActionWaitForFrame(uint16_t frame, uint8_t skipCount) : frame(frame), skipCount(skipCount) {}

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::WaitForFrame; }
  void shiftIds(int32_t, int32_t, int32_t frameOffset) override {
    frame = static_cast<uint16_t>(frame + frameOffset);
  }
  size_t size() const override { return 6; }

  uint16_t frame = 0;
  uint8_t skipCount = 0;
};

}  // namespace quillora
