#pragma once
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Go to a frame number (zero-based) and stop there.
class ActionGotoFrame : public ActionRecord {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::GotoFrame; }
  void shiftIds(int32_t, int32_t, int32_t frameOffset) override {
    frame = static_cast<uint16_t>(frame + frameOffset);
  }
  size_t size() const override { return 5; }

  uint16_t frame = 0;
};

}  // namespace quillora
